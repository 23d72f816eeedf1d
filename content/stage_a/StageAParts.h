#pragma once
// The builders behind the stage-A templates, shared by the boss and stage builders. Every one
// makes an inactive template under `parent` and returns its root.

#include <memory>

namespace Engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::StageA {
class Boss;
class FireballAttack;
}  // namespace Game::StageA

namespace Content::StageA {

/// The boss body's animator: triggers "Turn", "Jump", "Claw", "Shock", "Hold Fire", "Bark";
/// bools "AhWoo", "Hell Burn", "Gasp"; ints "Mode" and "Step" (the lava pit's poses). Its clips
/// raise OnBodyTurn (as a turn starts), OnClawHit and OnClawEnd, OnShockEnd (at the end of the
/// wind-up) and the howl's sound.
std::shared_ptr<Engine::AnimatorController> BossBodyController();

/// "Land Dust": a puff that goes after 0.6 s.
Engine::GameObject* BuildLandDust(Engine::Transform* parent);
/// "Dash Smoke": a puff whose animation ends with OnFinish.
Engine::GameObject* BuildDashSmoke(Engine::Transform* parent);
/// "Fireball": one ball with its animation, glow ring and hit circle.
Engine::GameObject* BuildFireball(Engine::Transform* parent);
/// "Fireball A" and "Fireball B": the two patterns, making `ball` and ending `attack`.
Engine::GameObject* BuildFireballModeA(Engine::Transform* parent, Engine::GameObject* ball, Game::StageA::FireballAttack* attack);
Engine::GameObject* BuildFireballModeB(Engine::Transform* parent, Engine::GameObject* ball, Game::StageA::FireballAttack* attack);
/// "Bomb": appears (OnAppeared), fuses, and on "Boom" blasts (OnBang) and goes (OnFinish).
Engine::GameObject* BuildBomb(Engine::Transform* parent);
/// "Bomb Burst": the flash at the boss as it sets its bomb ring; goes after 0.5 s.
Engine::GameObject* BuildBombBurst(Engine::Transform* parent);
/// "Lava Pit": the cracks, the hole, the lava with its burn area; drives `boss`'s pit poses.
Engine::GameObject* BuildLavaPit(Engine::Transform* parent, Game::StageA::Boss* boss);

}  // namespace Content::StageA
