#pragma once
// One battle scene per stage, where the loading scene sends each battle ("All Game/Scene/Battle
// A" to "... E"). Stage A is the real battle; the stages whose bosses have not arrived yet show a
// card saying so and go back to the menu.

#include <string>

#include "services/state/BattleStage.h"

namespace Content {

/// Where the battle scene of `stage` is registered.
std::string BattleScenePath(Game::BattleStage stage);

/// The stand-in battle of a stage without its boss: a card, then the menu after `kStandInSeconds`.
void BuildStandInBattle(Game::BattleStage stage);
inline constexpr float kStandInSeconds = 4;

/// Registers the five battle scenes.
void RegisterBattleScenes();

}  // namespace Content
