#include "content/battle_scenes/BattleScenes.h"

#include "content/battle/BattleScene.h"
#include "content/battle_ui/UiArt.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "menus/LoadDisplay.h"
#include "menus/Loading.h"

namespace Content {

namespace {

/// Goes back to the menu after a while: a battle that cannot be fought yet ends the run.
class StandInBattle : public Engine::Component {
  ENGINE_COMPONENT(StandInBattle)

  void Start() override { StartCoroutine(BackToMenu()); }

  Engine::Routine BackToMenu() {
    Engine::WaitForSeconds card{seconds};
    co_yield card;
    Engine::SceneManager::LoadScene(kMenuScenePath);
  }

  float seconds = kStandInSeconds;
};

}  // namespace

std::string BattleScenePath(Game::BattleStage stage) { return "All Game/" + Game::Menu::Loading::BattleScene(stage); }

void BuildStandInBattle(Game::BattleStage stage) {
  using namespace Engine;
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  auto* view = camera->AddComponent<Camera>();
  view->orthographicSize = 5;
  view->backgroundColor = {0.08f, 0.06f, 0.1f, 1};

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  std::string name = Game::Menu::LoadDisplay::StageName(stage);
  BattleUi::Label(canvas->transform(), "Coming", "Stage " + Game::ToString(stage) + ": " + name + "\nis on its way", 72,
                  {0, 0});
  Debug::Log("Stage " + Game::ToString(stage) + " has no battle yet; back to the menu");
  GameObject::Create("StandIn")->AddComponent<StandInBattle>();
}

void RegisterBattleScenes() {
  using Game::BattleStage;
  Engine::SceneManager::Register(BattleScenePath(BattleStage::A), &BuildBattleScene);
  Engine::SceneManager::Register(BattleScenePath(BattleStage::B), &BuildBattleScene);
  Engine::SceneManager::Register(BattleScenePath(BattleStage::E), &BuildBattleScene);
  for (BattleStage stage : {BattleStage::C, BattleStage::D})
    Engine::SceneManager::Register(BattleScenePath(stage), [stage] { BuildStandInBattle(stage); });
}

}  // namespace Content
