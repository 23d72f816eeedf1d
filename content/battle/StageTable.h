#pragma once
// The stages of the game, one row each, in the order a run meets them: the stage, the builder of
// its template and the colour of its door. The battle scene builds the template of the stage that
// is next from its row, one battle scene is registered for each row, the loading scene's card has
// a door and a cleared mark per row and the menu's test entries a button per row.

#include <span>

#include "engine/core/Math.h"
#include "services/state/BattleStage.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class StageLoader;
}  // namespace Game

namespace Content {

struct StageRow {
  Game::BattleStage stage;
  /// Builds the stage template, inactive, under `parent`; its walk-in copies `heroTemplate`.
  Engine::GameObject* (*buildTemplate)(Engine::Transform* parent, Engine::GameObject* heroTemplate);
  /// The frame of its door on the loading scene's stage card.
  Engine::Color door;
};

/// Every stage, in the order a run meets them: one row for each of the `kBattleCount` battles.
std::span<const StageRow> StageTable();

/// The row of `stage`; stage A's for a number that names no boss (S, F).
const StageRow& StageRowFor(Game::BattleStage stage);

/// Builds the template of `stage`'s row under `parent` (the scene's template holder; the scene's
/// root when null) and makes it the loader's template for that stage. Returns the template, or
/// null without a loader.
Engine::GameObject* RegisterStage(Game::StageLoader* loader, Game::BattleStage stage,
                                  Engine::GameObject* heroTemplate, Engine::Transform* parent = nullptr);

}  // namespace Content
