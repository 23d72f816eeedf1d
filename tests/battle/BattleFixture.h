#pragma once
// Shared set-up of the battle tests: a fresh headless world with a scratch data folder, the
// engine log captured, the session state, and the pieces of a battle scene: a hub with a plain
// camera on a test arena, the game's own HUD, soul pickup and hero from the content's builders,
// and the test boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/DodgeStars.h"
#include "battle/Hero.h"
#include "battle/Soul.h"
#include "battle/Teleport.h"
#include "battle/TimeScale.h"
#include "battle/ui/StageUI.h"
#include "content/battle/HeroTemplate.h"
#include "content/battle_parts/SoulPickup.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "foundation/BossHp.h"
#include "foundation/PrefabStore.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/ServerCalls.h"
#include "support/BattleSession.h"
#include "support/TestBoss.h"
#include "support/World.h"

namespace BattleTest {

/// A component to run routines on.
class Runner : public Engine::Component {
  ENGINE_COMPONENT(Runner)
};

class BattleFixture : public test::BattleSession {
 protected:
  void SetUp() override { StartSession("battle-test", 7); }

  // ---- the scene ----

  /// The hub with its camera, a 20 x 20 floor on "Floor" tagged "Ground", the stage with its
  /// effects parent, the game's HUD (3 hit points, 5 mana, a boss bar of `bossHp`) and the game's
  /// soul pickup.
  Game::Control* MakeHub(int bossHp = 600) {
    auto* cam = Engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Engine::Camera>();
    camera->orthographicSize = 10;

    auto* hubGo = Engine::GameObject::Create("Control");
    hub = hubGo->AddComponent<Game::Control>();

    stage = test::MakeTestArena();
    floor = Engine::GameObject::Find("Floor")->GetComponent<Engine::BoxCollider2D>();
    MakeHud(bossHp, 3);
    hub->prefabGetSoul = Content::BattleParts::BuildSoul()->gameObject();
    return hub;
  }

  /// The game's HUD with the bars as the stage's start sets them: `heroHp` hit points, 5 mana, a
  /// boss bar of `bossHp`.
  void MakeHud(int bossHp, int heroHp) {
    data->maxHp = heroHp;
    data->currentHp = heroHp;
    data->maxMp = 5;
    ui = Content::BattleUi::BuildHud().ui;
    ui->heroHp->max = heroHp;
    ui->heroMp->max = data->maxMp;
    ui->bossHp->max = bossHp;
    ui->bossHp->current = bossHp;
    ui->Init();
    hub->ui = ui;
  }

  /// A hero copied from the game's hero template at `at`. With `landingReports` false the
  /// landing effect's animation is still, so it never reports that the hero may appear.
  Game::MyHero::Hero* MakeHero(Engine::Vec2 at, bool landingReports = true) {
    if (!heroTemplate) heroTemplate = Content::BuildHeroTemplate(nullptr);
    Engine::GameObject* go = Engine::Instantiate(heroTemplate.Get());
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* h = go->GetComponent<Game::MyHero::Hero>();
    if (!landingReports)
      for (Engine::Animator* a : h->store->GetComponentsInChildren<Engine::Animator>(true))
        if (a->gameObject()->name() == "Teleport IN") a->SetEnabled(false);
    go->SetActive(true);
    hero = h;
    if (hub) hub->hero = h;
    return h;
  }

  test::TestBoss* MakeBoss(Engine::Vec2 at) {
    boss = test::MakeTestBoss(nullptr, at);
    if (hub) hub->boss = boss;
    return boss;
  }

  /// Hub, hero at (0, -3) and boss at (0, 3), started and in play. The boss stands by (its
  /// scheduler held) unless `bossActs`: the tests of the hero and the hub hurt the hero themselves.
  void MakeBattle(int bossHp = 600, bool bossActs = false) {
    MakeHub(bossHp);
    MakeBoss({0, 3});
    MakeHero({0, -3});
    Play();
    if (!bossActs) boss->timer = 1e6f;
  }

  /// What the end of the walk-in does: the battle runs and the hero is enabled.
  void Play() {
    hub->battleStart = true;
    hub->battleTimer = Engine::Time::time();
    hub->battleState = Game::BattleState::Play;
    if (hero) hero->SetEnabled(true);
    Frames(1);
  }

  // ---- running ----

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Application::Step();
  }
  static void Seconds(float s) { RunFor(s); }

  /// A press on the screen point over a world point, taking effect next frame.
  void TapWorld(Engine::Vec2 world) {
    Engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    Engine::Input::QueuePointerDown({screen.x, screen.y});
    Frames(1);
    Engine::Input::QueuePointerUp({screen.x, screen.y});
  }

  bool Logged(const std::string& text) const {
    return std::find(logs.begin(), logs.end(), text) != logs.end();
  }
  int CountLogged(const std::string& prefix) const {
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  /// The soul pickups under the stage's effects.
  std::vector<Game::Soul*> Souls() const {
    std::vector<Game::Soul*> out;
    for (Engine::Transform* t : stage->effects->children())
      if (auto* s = t->GetComponent<Game::Soul>()) out.push_back(s);
    return out;
  }

  Engine::Camera* camera = nullptr;
  Engine::BoxCollider2D* floor = nullptr;
  Game::Control* hub = nullptr;
  test::TestStage* stage = nullptr;
  Game::StageUI* ui = nullptr;
  Engine::Handle<Engine::GameObject> heroTemplate;  ///< built by the first MakeHero of a world
  Game::MyHero::Hero* hero = nullptr;
  test::TestBoss* boss = nullptr;
};

}  // namespace BattleTest
