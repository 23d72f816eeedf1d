#pragma once
// One battle scene per stage, where the loading scene sends each battle ("All Game/Scene/Battle
// A" to "... E"); each builds the battle, whose loader copies the stage that the run names.

#include <string>

#include "services/state/BattleStage.h"

namespace Content {

/// Where the battle scene of `stage` is registered.
std::string BattleScenePath(Game::BattleStage stage);

/// Registers the battle scene of every stage of the stage table: the game and its tests alike.
void RegisterBattleScenes();

}  // namespace Content
