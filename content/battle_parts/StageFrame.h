#pragma once
// What every stage template holds around its scenery: under its battle world the parents of the
// roles, the effects and the world-space objects and the exit door, and on the stage's object the
// win and lose sequences and the inactive holder of its own templates.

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

struct StageFrame {
  Engine::Transform* roles = nullptr;      ///< the walk-in's parent of hero and boss
  Engine::Transform* templates = nullptr;  ///< inactive holder of the stage's own templates
};

/// Builds the frame for `stage` (whose object is the template's root) around its `battle` world:
/// sets the stage's `battle`, `effects` and `worlds`, puts the exit door at `doorAt` and adds the
/// win sequence (disabled until the win) and the lose sequence, each with 1 s of delay.
StageFrame BuildStageFrame(Game::Stage* stage, Engine::GameObject* battle, Engine::Vec2 doorAt);

/// The frame on a new battle world under the stage's object, with the door at (0, 8), and `walk`
/// given `hero`, the boss that `buildBoss` makes under the stage's templates, the roles' parent,
/// no camera change of its own and 0.5 s before the wipe opens. Returns the battle world, where
/// the stage puts its arena and scenery.
Engine::Transform* BuildStageFrame(Game::Stage* stage, Game::WalkIn* walk, Engine::GameObject* hero,
                                   const std::function<Engine::GameObject*(Engine::Transform*)>& buildBoss);

/// The arena's floor under `parent`: the square of the StageFloor's default corners (20 x 20) on
/// the layer "Floor", tagged "Ground", with its trigger box and a `ground`-coloured picture.
Game::StageFloor* BuildFloor(Engine::Transform* parent, const std::string& name, Engine::Color ground);

}  // namespace Content::BattleParts
