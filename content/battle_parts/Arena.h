#pragma once
// What every stage template has around its boss: the 20 x 20 arena with its walls, and the
// frame of the stage (the battle world with the parents of roles, effects and world-space
// objects, the exit door with the win sequence, the lose sequence and a holder of templates).

#include <string>

#include "engine/core/Core.h"

namespace Game {
class Stage;
class StageFloor;
}  // namespace Game

namespace Content::BattleParts {

/// The arena under `parent`: the 20 x 20 floor on "Floor" tagged "Ground" drawn as `sprite` in
/// `ground`, with its StageFloor, and the four walls just outside it on "Walls", within reach of
/// every dash. Returns the floor.
Game::StageFloor* BuildArena(Engine::Transform* parent, const std::string& sprite, Engine::Color ground);

struct StageFrame {
  Engine::GameObject* battle = nullptr;     ///< the battle world, hidden behind the lose screen
  Engine::Transform* roles = nullptr;       ///< the parent of hero and boss
  Engine::Transform* templates = nullptr;   ///< an inactive holder of the stage's templates
};

/// The frame of the stage template `root` whose stage object is `stage`: the battle world with
/// the roles, effects and worlds, the exit door at (0, 8) with the WalkWin (disabled until the
/// win), the WalkLose, and the templates holder.
StageFrame BuildStageFrame(Engine::GameObject* root, Game::Stage* stage);

}  // namespace Content::BattleParts
