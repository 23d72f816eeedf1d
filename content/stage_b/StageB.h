#pragma once
// The second stage's content in placeholder shapes: the hammer dog (its body animator with every
// event its actions wait on, its six actions, the shock ring, the jump dust, the landing crack
// and the nail with its lightning in its store), the stone cave with its gate and chains, and
// the stage template with its walk-in, win and lose sequences.

#include <memory>

namespace Engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageFloor;
}  // namespace Game

namespace Content::StageB {

/// The boss body's animator: ints "Mode" and "Step" (the action's poses), bool "Walk", triggers
/// "GotHit", "Fall", "Die" and "Pose". Its clips raise OnWalkOpen once per step, OnHammerHit at
/// the slam, OnThrow at the throw, OnCounterStart and OnCounterEnd around the stance and
/// OnReadyDie at the end of the death.
std::shared_ptr<Engine::AnimatorController> BossBodyController();

/// The boss template, inactive, under `parent`; copied by the walk-in.
Engine::GameObject* BuildBossTemplate(Engine::Transform* parent);

/// "HammerRing": the slam's shock ring; its own clip raises OnHammerHit once, and it goes after
/// 0.5 s.
Engine::GameObject* BuildHammerRing(Engine::Transform* parent);
/// "JumpUp": the lift-off's dust, gone after 0.5 s.
Engine::GameObject* BuildJumpUp(Engine::Transform* parent);
/// "LandCrack": the landing's crack, gone after 2 s.
Engine::GameObject* BuildLandCrack(Engine::Transform* parent);
/// "Nail": a nail that flies in an arc and calls down its lightning; the lightning's clips open
/// and close the hit window.
Engine::GameObject* BuildNail(Engine::Transform* parent);

/// The cave floor under `parent`: 18 x 18 on "Floor" tagged "Ground", with its StageFloor (its
/// corners with y up, top at 8 under the gate wall). Returns the floor.
Game::StageFloor* BuildCaveFloor(Engine::Transform* parent);

/// The stage template, inactive, under `parent`: the cave floor, the gate wall with its gate,
/// front and cover tile maps, the cave chains, the exit door, the parents of roles and effects,
/// the stage object with its walk-in (copying `heroTemplate` and the stage's own boss template),
/// win and lose sequences.
Engine::GameObject* BuildStageTemplate(Engine::Transform* parent, Engine::GameObject* heroTemplate);

}  // namespace Content::StageB
