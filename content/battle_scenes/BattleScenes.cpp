#include "content/battle_scenes/BattleScenes.h"

#include "content/battle/BattleScene.h"
#include "engine/core/Core.h"
#include "menus/Loading.h"

namespace Content {

std::string BattleScenePath(Game::BattleStage stage) { return "All Game/" + Game::Menu::Loading::BattleScene(stage); }

void RegisterBattleScenes() {
  using Game::BattleStage;
  for (BattleStage stage : {BattleStage::A, BattleStage::B, BattleStage::C, BattleStage::D, BattleStage::E})
    Engine::SceneManager::Register(BattleScenePath(stage), &BuildBattleScene);
}

}  // namespace Content
