#pragma once
// The battle camera rig: StageCamera on the rig, a slap and a shake below it, then the floor,
// roles and environment cameras, each with its own colour grading, the red-flash filter on the
// roles camera and the full-screen wipe in front of everything.
//
//   auto rig = Content::BattleParts::BuildCameraRig(scene->transform());
//   hub->cameraSlap = rig.slap;  hub->cameraShake = rig.shake;

#include <memory>

#include "battle/StageCamera.h"
#include "content/battle_parts/Art.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "foundation/Shake.h"
#include "foundation/Slap.h"

namespace Content::BattleParts {

struct CameraRig {
  Engine::GameObject* root = nullptr;
  Game::StageCamera* camera = nullptr;
  Slap* slap = nullptr;
  Shake* shake = nullptr;
};

/// The rig, active, at (0, 0, -10) under `parent`.
CameraRig BuildCameraRig(Engine::Transform* parent = nullptr);

}  // namespace Content::BattleParts
