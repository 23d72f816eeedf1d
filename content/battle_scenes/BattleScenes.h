#pragma once
// One battle scene per stage, where the loading scene sends each battle ("All Game/Scene/Battle
// A" to "... E"); each builds the battle, whose loader copies the stage that the run names.

#include <string>

#include "services/state/BattleStage.h"

namespace Content {

/// Where the battle scene of `stage` is registered.
std::string BattleScenePath(Game::BattleStage stage);

/// Registers the five battle scenes.
void RegisterBattleScenes();

}  // namespace Content
