#pragma once
// The third stage's content in placeholder shapes: the cat behind its table (head, eyes, idle,
// slam, sweep and punch paws, the angry and shy faces, the animator with every event its actions
// wait on, the five drawn and three inserted actions, the templates in its store), the arena
// whose floor falls away in three pieces under a sky of lightning, and the stage template with
// its walk-in, win and lose sequences.

#include <memory>

namespace Engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::StageC {
class FloorC;
class Stage;
}

namespace Content::StageC {

/// The boss template, inactive, under `parent`; copied by the walk-in.
Engine::GameObject* BuildBossTemplate(Engine::Transform* parent);

/// The arena under `parent`: the floor (on "Floor", tagged "Ground", 13 x 18 round the origin,
/// with its StageFloor) and the floor controller with its three pieces, the walls and ground of
/// every level. Returns the controller; its `floor` is the StageFloor.
Game::StageC::FloorC* BuildArena(Engine::Transform* parent);

/// The camera's framing of each floor level on `stage`.
void SetFraming(Game::StageC::Stage* stage);

/// The stage template, inactive, under `parent`: the arena, the sky, the mini cat, the exit door,
/// the parents of roles and effects, and the stage object with its walk-in (copying
/// `heroTemplate` and the stage's own boss template), win and lose sequences.
Engine::GameObject* BuildStageTemplate(Engine::Transform* parent, Engine::GameObject* heroTemplate);

// ---- the builders behind the boss template ----

/// The cat's animator: triggers "Wink", "Swing", "Beam", "Jump", "Dead"; bools "Front", "Down",
/// "AttackA", "AttackD", "AttackF"; ints "Mode", "Step". The beam pose raises OnBeam.
std::shared_ptr<Engine::AnimatorController> CatController();
/// "AttackC Hand": the giant paw of a punch.
Engine::GameObject* BuildFallingPaw(Engine::Transform* parent);
/// "Beam Boom": one explosion along a beam track (OnBoomCheck, OnBoomEnd).
Engine::GameObject* BuildBeamBoom(Engine::Transform* parent);
/// "Ball": both balls, their components disabled.
Engine::GameObject* BuildBall(Engine::Transform* parent);

}  // namespace Content::StageC
