#pragma once
// The HUD tests' world: a headless engine per test talking to a fake game server, a scratch data
// folder, a reset advert service, a fresh session and settings, and the battle HUD as the
// content builds it, held by a battle hub.

#include <gtest/gtest.h>

#include <string>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/HeroSkill.h"
#include "battle/ui/StageUI.h"
#include "content/battle_ui/BattleHud.h"
#include "engine/ads/AdService.h"
#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"
#include "services/settings/GameSettings.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "support/FakeGameServer.h"

namespace HudTests {

constexpr float kFrame = 1.f / 60.f;

class HudFixture : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    Engine::Debug::SetEcho(false);
    Engine::AdService::Reset();
    Engine::Files::SetDataDir(dir.Path());
    data = Engine::GameObject::Create("GameData")->AddComponent<Game::GameData>();
    save = Game::SaveData::Share();
  }
  void TearDown() override {
    Engine::SceneManager::ClearRegistry();
    GameServerTest::TearDown();
    Engine::Files::SetDataDir({});
    Engine::AdService::Reset();
    Engine::Debug::SetEcho(true);
  }

  /// The battle's hub with the content's HUD; `pips` pips of each kind.
  Game::StageUI* BattleHud(int pips = 12) {
    hub = Engine::GameObject::Create("Control")->AddComponent<Game::Control>();
    hud = Content::BattleUi::BuildHud(nullptr, pips);
    hub->ui = hud.ui;
    return hud.ui;
  }

  /// A hero (asleep: its object stays inactive) carrying a bare skill component, held by the hub.
  Game::MyHero::HeroSkill* HeroWithSkill() {
    Engine::GameObject* go = Engine::GameObject::Create("Hero");
    go->SetActive(false);
    auto* hero = go->AddComponent<Game::MyHero::Hero>();
    auto* skill = go->AddComponent<Game::MyHero::HeroSkill>();
    hero->skill = skill;
    hub->hero = hero;
    return skill;
  }

  /// A stand-in menu scene at "All Game/Scene/Menu" that counts its loads in menuLoads.
  void RegisterMenu() {
    Engine::SceneManager::ClearRegistry();
    Engine::SceneManager::Register("All Game/Scene/Menu", [this] {
      ++menuLoads;
      Engine::GameObject::Create("Menu");
    });
  }
  bool InMenu() const {
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    return scene && scene->path() == "All Game/Scene/Menu";
  }

  /// Runs frames (a millisecond apart, so the fake server can answer) for `seconds` of unscaled
  /// game time, which stands still while a request is on its way: in game time the server
  /// answers at once, however slow the machine.
  static void RunReal(float seconds) {
    float end = Engine::Time::unscaledTime() + seconds;
    EXPECT_TRUE(PumpAnsweringAtOnce([end] { return Engine::Time::unscaledTime() >= end; }))
        << "the " << seconds << " s of game time did not pass: a reply never came";
  }

  /// How videos end without a window.
  static void Videos(const char* result, float seconds = 1) {
    Game::GameSettings s = Game::Settings::Get();
    s.ads.headlessResult = result;
    s.ads.headlessDelaySeconds = seconds;
    Game::Settings::Set(s);
  }

  /// Steps frames until `seconds` of game time have passed.
  static void RunGameTime(float seconds) {
    float end = Engine::Time::time() + seconds - 1e-4f;
    while (Engine::Time::time() < end) Engine::Application::Step(kFrame);
  }

  /// Whether a log message equals `text`.
  bool Logged(const std::string& text) const {
    for (const auto& e : logs)
      if (e.message == text) return true;
    return false;
  }
  int CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& e : logs) n += e.message == text;
    return n;
  }

  TestSupport::TempDir dir;
  Game::GameData* data = nullptr;
  Game::SaveData* save = nullptr;
  Game::Control* hub = nullptr;
  Content::BattleUi::Hud hud;
  int menuLoads = 0;
};

/// The HUD's anchor of each place, in the places' own numbering: Left1 0 is buttonL1, Left2 1
/// buttonL2, Right1 2 buttonR1, Right2 3 buttonR2. Written out here, apart from the mapping the
/// HUD uses, so that a mix-up there shows.
inline Engine::Transform* AnchorOf(const Game::StageUI& ui, Game::Placement place) {
  using Anchor = Engine::Handle<Engine::Transform> Game::StageUI::*;
  static const Anchor kAnchors[] = {&Game::StageUI::buttonL1, &Game::StageUI::buttonL2, &Game::StageUI::buttonR1,
                                    &Game::StageUI::buttonR2};
  return (ui.*kAnchors[static_cast<int>(place)]).Get();
}

}  // namespace HudTests
