#pragma once
// The first stage's content in placeholder shapes: the boss (body, eyes, animator with every
// event its actions wait on, the seven actions, its projectiles and the lava pit in its store),
// the arena with its walls on "Walls", and the stage template with its walk-in, win and lose
// sequences.
//
// The battle scene hands the stage template to its loader:
//
//   Content::StageA::Register(loader, heroTemplate, templates);   // sets loader->prefabStageB
//
// The loader's fields of stages A and B are crossed (stage A builds prefabStageB), so that is
// where stage A's template goes.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageFloor;
class StageLoader;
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

/// Builds the stage template under `parent` (the scene's template holder; the scene's root when
/// null) and makes it the loader's stage-A template (prefabStageB). Returns the template.
Engine::GameObject* Register(Game::StageLoader* loader, Engine::GameObject* heroTemplate,
                             Engine::Transform* parent = nullptr);

}  // namespace Content::StageA
