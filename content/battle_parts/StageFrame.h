#pragma once
// What every stage template has around its own arena, scenery and boss: the battle world with the
// parents of roles, effects and worlds, the exit door with the win sequence, the lose sequence,
// the walk-in given the hero and the stage's boss, and the floor.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class Stage;
class StageFloor;
class WalkIn;
}  // namespace Game

namespace Content::BattleParts {

/// Builds the common parts on `stage`'s object and returns the battle world, where the stage puts
/// its arena and scenery: the stage's `battle`, `effects` and `worlds`; the exit door at (0, 8)
/// with a WalkWin (disabled until the win) and a WalkLose; and `walk` with `hero`, the boss that
/// `buildBoss` makes under an inactive holder of the stage's templates, the roles' parent, the
/// close-up camera and 0.5 s before the wipe opens.
Engine::Transform* BuildStageFrame(Game::Stage* stage, Game::WalkIn* walk, Engine::GameObject* hero,
                                   const std::function<Engine::GameObject*(Engine::Transform*)>& buildBoss);

/// The arena's floor under `parent`: the square of the StageFloor's default corners (20 x 20) on
/// the layer "Floor", tagged "Ground", with its trigger box and a `ground`-coloured picture.
Game::StageFloor* BuildFloor(Engine::Transform* parent, const std::string& name, Engine::Color ground);

}  // namespace Content::BattleParts
