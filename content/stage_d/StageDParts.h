#pragma once
// The builders behind the stage-D templates, shared by the boss and stage builders. Every
// template builder makes an inactive template (or a store child) under `parent` and returns its
// root.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

class FrameAnimator;
namespace Engine {
class AnimatorController;
class ParticleSystem;
}  // namespace Engine

namespace Content::StageD {

/// The stage's palette: night-blue scenery over dark green grass, a dusky violet bat lord.
namespace Palette {
inline constexpr Engine::Color kGrass{0.09f, 0.2f, 0.12f, 1};
inline constexpr Engine::Color kNight{0.1f, 0.13f, 0.25f, 1};
inline constexpr Engine::Color kBoss{0.32f, 0.22f, 0.42f, 1};
inline constexpr Engine::Color kBat{0.2f, 0.16f, 0.3f, 1};
inline constexpr Engine::Color kEye{1, 0.2f, 0.15f, 1};
inline constexpr Engine::Color kDanger{1, 0.55f, 0.12f, 1};
}  // namespace Palette

/// The boss's animator: ints "Mode" and "Step", bools "Fly" and "CallBats"; a pose for every step
/// its actions set and the death's three steps, the last raising DeadBubble.
std::shared_ptr<Engine::AnimatorController> BossController();

/// The bats' frame animators under `world`, one per key: "Fly", "FlyRed", "Dash" (played once,
/// long enough for a dash to finish), "Beam".
std::vector<FrameAnimator*> BuildBatAnimators(Engine::GameObject* world);
/// The bullets' animator ("Bullet") on `world`.
FrameAnimator* BuildBulletAnimator(Engine::GameObject* world);

/// "Bullet": a hot orange shot with its hit circle.
Engine::GameObject* BuildBullet(Engine::Transform* parent);
/// "Beam": the faint aim line, then the burning beam, its head and its muzzle flash.
Engine::GameObject* BuildBeam(Engine::Transform* parent);
/// "Bat": a small winged silhouette with its contact box, five flight behaviours and hover
/// jitter; fires `beam`.
Engine::GameObject* BuildBat(Engine::Transform* parent, Engine::GameObject* beam);
/// "Mine": falls, shows its fuse as a shrinking ring, then blasts.
Engine::GameObject* BuildMine(Engine::Transform* parent);
/// The death's bubble, inactive, and beside it under `parent` the bats bursting out ("Death
/// Bats", inactive until the death clip lets them out; they wander until the bubble bursts).
/// `bats` receives their particle system.
Engine::GameObject* BuildDeathEffect(Engine::Transform* parent, Engine::ParticleSystem** bats);

}  // namespace Content::StageD
