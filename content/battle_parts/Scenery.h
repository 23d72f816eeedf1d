#pragma once
// Templates of the battle scenery pieces: the exit door, the chain of the chain lock (each boss's
// "Chain Lock"), a wind streak and a landing crack.

#include <memory>

#include "battle/Chain.h"
#include "battle/Door.h"
#include "battle/FlyCloud.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "battle/LandCrack.h"
#include "content/battle_parts/Art.h"
#include "engine/audio/AudioSource.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Shake.h"

namespace Content::BattleParts {

struct DoorParts {
  Door* door = nullptr;
  Engine::SpriteRenderer* word = nullptr;  ///< the word over the door, for the win sequence
};

/// The exit door, inactive, under `parent`: hidden in the ground, with its dust, its shake and
/// six opening frames that the win sequence waits through.
DoorParts BuildDoor(Engine::Transform* parent = nullptr);

/// "Chain Lock", inactive, under `parent` (a boss's template store): a chain of length 4 that
/// shoots out of its gate 0.1 s after it appears.
Chain* BuildChainLock(Engine::Transform* parent = nullptr);

/// A wind streak from `a` to `b`, inactive, under `parent`.
FlyCloud* BuildFlyCloud(Engine::Transform* parent, Engine::Vec3 a, Engine::Vec3 b);

/// A landing crack, inactive, under `parent`: gone 2 s after it was placed.
LandCrack* BuildLandCrack(Engine::Transform* parent = nullptr);

}  // namespace Content::BattleParts
