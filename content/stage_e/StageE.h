#pragma once
// The fifth stage's content in placeholder shapes: the dark knight (body, sword and their red
// glow layers, its animator with every event its actions use, the seven actions, the dark-phase
// overlay, the black hole, and in its store the afterimage, the slash effects, the black ball
// and the dark phase's slash), the dark arena with its pulsing floor light, and the stage
// template with its walk-in, win and lose sequences.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageFloor;
}  // namespace Game

namespace Content::StageE {

/// The boss template, inactive, under `parent`; copied by the walk-in.
Engine::GameObject* BuildBossTemplate(Engine::Transform* parent);

/// The dark arena under `parent`: the 20 x 20 floor on "Floor" tagged "Ground" with its
/// StageFloor, and the pulsing floor light. Returns the floor.
Game::StageFloor* BuildArena(Engine::Transform* parent);

/// The stage template, inactive, under `parent`: the arena, the exit door, the parents of roles
/// and effects, the stage object with its walk-in (copying `heroTemplate` and the boss template),
/// win and lose sequences.
Engine::GameObject* BuildStageTemplate(Engine::Transform* parent, Engine::GameObject* heroTemplate);

}  // namespace Content::StageE
