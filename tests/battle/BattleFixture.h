#pragma once
// Shared set-up of the battle tests: a fresh headless world with a scratch data folder, the
// engine log captured, the session state, and builders for the pieces of a battle scene (hub,
// camera, floor, stage, HUD, hero, test boss).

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
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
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
  /// effects parent, the HUD (3 hit points, 5 mana, a boss bar of `bossHp`) and a soul template.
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

    auto* soulGo = Engine::GameObject::Create("Soul Template");
    soulGo->SetActive(false);
    soulGo->AddComponent<Game::Soul>();
    hub->prefabGetSoul = soulGo;
    return hub;
  }

  /// The HUD: `heroHp` hit points, 5 mana, a boss bar of `bossHp`, the skill button, the blur
  /// and the pause panel (hidden).
  void MakeHud(int bossHp, int heroHp) {
    auto* hudGo = Engine::GameObject::Create("HUD");
    ui = hudGo->AddComponent<Game::StageUI>();
    ui->heroHp = Engine::GameObject::Create("HeroHp", hudGo->transform())->AddComponent<Game::UI::HeroHp>();
    ui->heroHp->max = heroHp;
    ui->heroHp->current = heroHp;
    ui->heroMp = Engine::GameObject::Create("HeroMp", hudGo->transform())->AddComponent<Game::UI::HeroMp>();
    ui->heroMp->max = 5;
    ui->heroMp->current = 5;
    ui->bossHp = Engine::GameObject::Create("BossHp", hudGo->transform())->AddComponent<BossHp>();
    ui->bossHp->max = bossHp;
    ui->bossHp->current = bossHp;
    ui->skill = Engine::GameObject::Create("Skill", hudGo->transform())->AddComponent<Game::UiSkill>();
    ui->blur = Engine::GameObject::Create("Blur", hudGo->transform())->AddComponent<Game::UI::Blur>();
    auto* pauseGo = Engine::GameObject::Create("Pause", hudGo->transform());
    ui->pause = pauseGo->AddComponent<Game::UI::UiPause>();
    pauseGo->SetActive(false);
    hub->ui = ui;
    data->maxHp = heroHp;
    data->currentHp = heroHp;

  }

  /// A hero as the template makes it, without art: a 1 x 1.6 box on "Hero", a mirrored mover,
  /// strike colliders for the four steps of each facing (reaching 1.2 ahead), and a store with
  /// "Teleport IN" (its Teleport reports disappear after `landing` seconds), "Dodge Stars" and
  /// "Angel Wing".
  Game::MyHero::Hero* MakeHero(Engine::Vec2 at, float landing = 0.3f) {
    auto* go = Engine::GameObject::Create("Hero");
    go->SetActive(false);
    go->SetLayer(Engine::LayerMask::NameToLayer("Hero"));
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({1, 1.6f});
    box->SetIsTrigger(true);
    auto* h = go->AddComponent<Game::MyHero::Hero>();
    h->box = box;
    auto* mover = Engine::GameObject::Create("Mover", go->transform());
    h->mover = mover->transform();

    auto strike = [&](const char* name, Engine::Vec2 offset) {
      auto* s = Engine::GameObject::Create(name, mover->transform());
      s->transform()->SetLocalPosition({offset.x, offset.y, 0});
      auto* c = s->AddComponent<Engine::BoxCollider2D>();
      c->SetSize({1.4f, 1.4f});
      c->SetIsTrigger(true);
      c->SetEnabled(false);
      return Engine::Handle<Engine::Collider2D>(c);
    };
    for (int i = 0; i < 4; ++i) {
      h->attackFront.push_back(strike("Strike Front", {0, -1.2f}));
      h->attackBack.push_back(strike("Strike Back", {0, 1.2f}));
      // The side pose is drawn facing left; the mover's mirror turns it right.
      h->attackSide.push_back(strike("Strike Side", {-1.2f, 0}));
    }

    auto* storeGo = Engine::GameObject::Create("Store", go->transform());
    auto* store = storeGo->AddComponent<PrefabStore>();
    auto* tele = Engine::GameObject::Create("Teleport IN", storeGo->transform());
    tele->AddComponent<LandingStub>()->after = landing;
    tele->AddComponent<Game::MyHero::Teleport>();
    Engine::GameObject::Create("Dodge Stars", storeGo->transform())->AddComponent<DodgeStars>();
    Engine::GameObject::Create("Angel Wing", storeGo->transform());
    Extensions::ActiveChildren(storeGo->transform(), false);
    h->store = store;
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

  /// Hub, hero at (0, -3) and boss at (0, 3), started and in play.
  void MakeBattle(int bossHp = 600) {
    MakeHub(bossHp);
    MakeBoss({0, 3});
    MakeHero({0, -3});
    Play();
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

  /// Raises disappear on the landing effect `after` seconds of game time after it appears, as
  /// the landing animation's event does.
  class LandingStub : public Engine::Component {
    ENGINE_COMPONENT(LandingStub)
    void Update() override {
      timer += Engine::Time::deltaTime();
      if (timer >= after)
        if (auto* t = GetComponent<Game::MyHero::Teleport>()) t->disappear = true;
    }
    float after = 0.3f;
    float timer = 0;
  };

  Engine::Camera* camera = nullptr;
  Engine::BoxCollider2D* floor = nullptr;
  Game::Control* hub = nullptr;
  test::TestStage* stage = nullptr;
  Game::StageUI* ui = nullptr;
  Game::MyHero::Hero* hero = nullptr;
  test::TestBoss* boss = nullptr;
};

}  // namespace BattleTest
