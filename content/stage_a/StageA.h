#pragma once
// The first stage's content in placeholder shapes: the boss (body, eyes, animator with every
// event its actions wait on, the seven actions, its projectiles and the lava pit in its store),
// the arena with its walls on "Walls", and the stage template with its walk-in, win and lose
// sequences.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageFloor;
}  // namespace Game

namespace Content::StageA {

/// The boss template, inactive, under `parent`; copied by the walk-in.
Engine::GameObject* BuildBossTemplate(Engine::Transform* parent);

/// A black-ball template, inactive, under `parent` (the ball its thrower copies; its component
/// starts disabled and Ready enables it).
Engine::GameObject* BuildBlackBall(Engine::Transform* parent);

/// The arena under `parent`: the 20 x 20 floor on "Floor" tagged "Ground", with its StageFloor,
/// and the four walls just outside it on "Walls", within reach of every dash. Returns the floor.
Game::StageFloor* BuildArena(Engine::Transform* parent);

/// The stage template, inactive, under `parent`: the arena (floor on "Floor" tagged "Ground",
/// walls on "Walls"), clouds and flames, the exit door, the parents of roles and effects, the
/// stage object with its walk-in (copying `heroTemplate` and the stage's own boss template), win
/// and lose sequences.
Engine::GameObject* BuildStageTemplate(Engine::Transform* parent, Engine::GameObject* heroTemplate);

}  // namespace Content::StageA
