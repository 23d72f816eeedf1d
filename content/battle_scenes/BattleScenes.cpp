/*
 * Registers one shared builder under a separate scene path for each row of the stage table.
 */
#include "content/battle_scenes/BattleScenes.h"

#include "content/battle/BattleScene.h"
#include "content/battle/StageTable.h"
#include "engine/core/Core.h"
#include "menus/Loading.h"

namespace Content {

// The name comes from Loading, so both sides share one spelling.
std::string BattleScenePath(Game::BattleStage stage) { return "All Game/" + Game::Menu::Loading::BattleScene(stage); }

void RegisterBattleScenes() {
  for (const StageRow& row : StageTable()) Engine::SceneManager::Register(BattleScenePath(row.stage), &BuildBattleScene);
}

}  // namespace Content
