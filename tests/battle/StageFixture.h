#pragma once
// Shared set-up of the stage, walk, skill, soul and camera tests: a headless world with a scratch
// data folder, the session, the engine log captured, and builders for the battle's pieces.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/WalkIn.h"
#include "battle/WalkLose.h"
#include "battle/WalkWin.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "battle/ui/LoseCover.h"
#include "battle/ui/LoseResult.h"
#include "battle/ui/StageUI.h"
#include "battle/ui/UiSkill.h"
#include "battle/ui/UiSouls.h"
#include "content/battle/HeroTemplate.h"
#include "content/battle_parts/CameraRig.h"
#include "content/battle_parts/HeroParts.h"
#include "content/battle_parts/Scenery.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/AlphaGroup.h"
#include "foundation/BossHp.h"
#include "foundation/PrefabStore.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "support/FakeGameServer.h"
#include "support/World.h"

namespace StageTest {

/// A boss with nothing of its own.
class PlainBoss : public Game::Boss {
  ENGINE_COMPONENT(PlainBoss)
};

/// An action that runs until it is ended from outside.
class LongAction : public Game::EnemyAction {
  ENGINE_COMPONENT(LongAction)
  void Act() override {
    EnemyAction::Act();
    coAct = StartCoroutine(Forever());
  }
  Engine::Routine Forever() {
    while (true) co_yield nullptr;
  }
};

/// A headless world with a fake game server behind it; the session is offline until a test logs
/// it in.
/// A stage object of no stage in particular.
class PlainStage : public Game::Stage {
  ENGINE_COMPONENT(PlainStage)
};

/// A walk-in whose boss entrance takes longer than the wait before the battle.
class SlowWalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(SlowWalkIn)
  Engine::Routine BossIn() override {
    bossInAt = Engine::Time::time();
    if (Game::Boss* boss = Game::Control::Boss())
      if (AlphaGroup* alpha = boss->alpha.Get()) alpha->FadeIn(5);
    co_yield Engine::WaitForSeconds{5};
  }
  float bossInAt = -1;
};

/// The pieces of one copied stage.
struct StageSet {
  Engine::GameObject* root = nullptr;
  PlainStage* stage = nullptr;
  SlowWalkIn* walkIn = nullptr;
  Game::WalkWin* win = nullptr;
  Game::WalkLose* lose = nullptr;
  Game::LoseCover* cover = nullptr;
};

class StageFixture : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    dataDir = test::FreshDataDir("stage-test");
    auto* go = Engine::GameObject::Create("GameData");
    data = go->AddComponent<Game::GameData>();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    Engine::Files::SetDataDir({});
    std::filesystem::remove_all(dataDir);
  }

  bool Logged(std::string_view text) const {
    for (const auto& e : logs)
      if (e.message == text) return true;
    return false;
  }

  /// A logged-in, online session.
  void GoOnline() {
    data->user = Game::UserData{"u-1", "a-1"};
    data->token = "t-1";
    data->Offline = false;
  }

  Game::Control* MakeHub() {
    hub = Engine::GameObject::Create("Control")->AddComponent<Game::Control>();
    return hub;
  }

  /// The game's hero template, inactive.
  static Engine::GameObject* HeroTemplate() { return Content::BuildHeroTemplate(nullptr); }

  /// A hero in the scene whose own component stays off: only its parts and its values count.
  Game::MyHero::Hero* MakeStillHero() {
    Engine::GameObject* copy = Engine::Instantiate(HeroTemplate());
    auto* hero = copy->GetComponent<Game::MyHero::Hero>();
    hero->SetEnabled(false);
    copy->SetActive(true);
    if (hub) hub->hero = hero;
    return hero;
  }

  /// A boss with a "Chain Lock" in its store, its component off.
  PlainBoss* MakeStillBoss() {
    Engine::GameObject* root = Engine::GameObject::Create("Boss");
    auto* boss = root->AddComponent<PlainBoss>();
    boss->SetEnabled(false);
    boss->mover = Engine::GameObject::Create("Mover", root->transform())->transform();
    Engine::GameObject* store = Engine::GameObject::Create("Store", root->transform());
    store->SetActive(false);
    boss->store = store->AddComponent<PrefabStore>();
    Content::BattleParts::BuildChainLock(store->transform());
    boss->store->init();
    if (hub) hub->boss = boss;
    return boss;
  }

  /// The game's battle HUD, bound to the hub.
  Game::StageUI* MakeHud() {
    hud = Content::BattleUi::BuildHud().ui;
    if (hub) hub->ui = hud;
    return hud;
  }

  /// Hub, HUD and camera rig: what every battle scene has before its stage is built.
  void MakeBattleScene() {
    MakeHub();
    MakeHud();
    rig = Content::BattleParts::BuildCameraRig();
    hub->cameraSlap = rig.slap;
    hub->cameraShake = rig.shake;
  }

  /// A boss template: the boss, its alpha, a box and a sprite.
  static Engine::GameObject* BossTemplate() {
    Engine::GameObject* root = Content::BattleParts::Template("Boss");
    auto* boss = root->AddComponent<PlainBoss>();
    Content::BattleParts::Shape(root->transform(), "Body", Engine::Sprite::Box("Boss", {2, 2}, Engine::Color::Red(), "BOSS"));
    boss->alpha = root->AddComponent<AlphaGroup>();
    boss->box = root->AddComponent<Engine::BoxCollider2D>();
    boss->box->SetSize({2, 2});
    boss->mover = root->transform();
    return root;
  }

  /// A stage template as each stage's content builds it: the stage object with its three
  /// sequences, the battle world with the roles' parent and the floor, effects and worlds, the
  /// exit door, and a lose screen of its own.
  Engine::GameObject* StageTemplate() {
    using namespace Engine;
    GameObject* root = Content::BattleParts::Template("Stage Test");
    auto* stage = root->AddComponent<PlainStage>();
    stage->index = Game::BattleStage::C;
    GameObject* battle = GameObject::Create("Battle", root->transform());
    stage->battle = battle;
    GameObject* floor = GameObject::Create("Floor", battle->transform());
    stage->floor = floor->AddComponent<Game::StageFloor>();
    stage->effects = GameObject::Create("Effects", root->transform())->transform();
    stage->worlds = GameObject::Create("Worlds", root->transform())->transform();

    auto* walkIn = root->AddComponent<SlowWalkIn>();
    walkIn->prefabHero = HeroTemplate();
    walkIn->prefabBoss = BossTemplate();
    walkIn->transRoles = GameObject::Create("Roles", battle->transform())->transform();
    walkIn->delay = 0.5f;

    auto* win = root->AddComponent<Game::WalkWin>();
    win->SetEnabled(false);
    Content::BattleParts::DoorParts door = Content::BattleParts::BuildDoor(battle->transform());
    win->door = door.door;
    win->doorWord = door.word;
    win->delay = 1;

    auto* lose = root->AddComponent<Game::WalkLose>();
    lose->delay = 0.5f;
    return root;
  }

  /// A lose screen: the cover with its result and interface group.
  static Engine::GameObject* LoseTemplate() {
    Engine::GameObject* root = Content::BattleParts::Template("Lose");
    Engine::GameObject* coverObject = Engine::GameObject::Create("Cover", root->transform());
    auto* cover = coverObject->AddComponent<Game::LoseCover>();
    cover->result = coverObject->AddComponent<Game::LoseResult>();
    cover->uiGroup = coverObject->AddComponent<Engine::CanvasGroup>();
    coverObject->SetActive(false);
    return root;
  }

  /// Copies a stage and a lose screen into the scene, as the loader does, and gives them one frame
  /// to start (the walk-in begins).
  StageSet MakeStage() {
    StageSet set;
    set.root = Engine::Instantiate(StageTemplate());
    Engine::GameObject* lose = Engine::Instantiate(LoseTemplate());
    set.stage = set.root->GetComponent<PlainStage>();
    set.stage->lose = lose;
    set.walkIn = set.root->GetComponent<SlowWalkIn>();
    set.win = set.root->GetComponent<Game::WalkWin>();
    set.lose = set.root->GetComponent<Game::WalkLose>();
    set.cover = lose->GetComponentInChildren<Game::LoseCover>(true);
    set.root->SetActive(true);
    Engine::Application::Step(1.f / 60);
    return set;
  }

  /// Runs frames until `done` or `seconds` of game time; true when it answered.
  static bool RunUntil(const std::function<bool()>& done, float seconds) {
    float end = Engine::Time::time() + seconds;
    while (!done()) {
      if (Engine::Time::time() > end) return false;
      Engine::Application::Step(1.f / 60);
    }
    return true;
  }

  std::filesystem::path dataDir;
  Game::GameData* data = nullptr;
  Game::Control* hub = nullptr;
  Game::StageUI* hud = nullptr;
  Content::BattleParts::CameraRig rig;
};

}  // namespace StageTest
