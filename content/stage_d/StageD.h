#pragma once
// The fourth stage's content in placeholder shapes: the bat lord (a winged figure with red eyes,
// its animator with the death clip's DeadBubble, its six actions, the arena anchors and flight
// paths, the bats' and bullets' worlds, and in its store the bullet, bat, beam and mine), the
// night arena of grass under drifting clouds, and the stage template with its walk-in, win and
// lose sequences.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageFloor;
}  // namespace Game

namespace Content::StageD {

/// The boss template, inactive, under `parent`; copied by the walk-in.
Engine::GameObject* BuildBossTemplate(Engine::Transform* parent);

/// The arena under `parent`: the 20 x 20 grass floor on "Floor" tagged "Ground" with its
/// StageFloor, the walls just outside it on "Walls", the swaying grass and the clouds. Returns
/// the floor.
Game::StageFloor* BuildArena(Engine::Transform* parent);

/// The stage template, inactive, under `parent`: the arena, the exit door, the parents of roles
/// and effects, the stage object with its walk-in (copying `heroTemplate` and the stage's own
/// boss template), win and lose sequences.
Engine::GameObject* BuildStageTemplate(Engine::Transform* parent, Engine::GameObject* heroTemplate);

}  // namespace Content::StageD
