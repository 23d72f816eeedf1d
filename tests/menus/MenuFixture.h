#pragma once
// The menus' tests: a headless world against the fake game server, a scratch data folder, a
// reset advert service whose videos end quickly, the session state, stand-in scenes to load, and
// small panels built the way the scenes build them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/FadeElement.h"
#include "battle/ui/Blur.h"
#include "engine/ads/AdService.h"
#include "engine/core/Core.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine_platform/TestHelpers.h"
#include "foundation/AlphaGroup.h"
#include "menus/ChooseSkill.h"
#include "menus/ChooseSkillIcon.h"
#include "menus/ShopItem.h"
#include "menus/StageShop.h"
#include "services/state/GameData.h"
#include "support/FakeGameServer.h"

namespace MenuTests {

using Engine::GameObject;
using Game::GameData;

/// A text element on a new child of `parent`, as menu rows hold theirs.
inline Engine::Text* TextUnder(GameObject* parent, const char* name) {
  return GameObject::Create(name, parent->transform())->AddComponent<Engine::Text>();
}

/// A component to run routines on.
class Runner : public Engine::Component {
  ENGINE_COMPONENT(Runner)
};

/// A shop panel: widgets per category, the pop-up with its fade, the advert mask and dim, the
/// blur and the black cover.
struct ShopPanel {
  Game::Menu::StageShop* shop = nullptr;
  GameObject* root = nullptr;

  std::vector<Game::Menu::ShopItem*> Items(char cat) const {
    const auto& list = cat == 'A' ? shop->ItemsA : cat == 'B' ? shop->ItemsB : shop->ItemsC;
    std::vector<Game::Menu::ShopItem*> out;
    for (const auto& h : list) out.push_back(h.Get());
    return out;
  }
  /// The keys (from 1) of the widgets of a category that are active.
  std::vector<int> Shown(char cat) const {
    std::vector<int> keys;
    auto items = Items(cat);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->gameObject()->activeSelf()) keys.push_back(static_cast<int>(i) + 1);
    return keys;
  }
  bool Open() const { return root->activeSelf(); }
  bool PopUp() const { return shop->popNext->activeSelf(); }
  bool LeaveShown() const { return shop->leave->activeSelf(); }
};

class MenuTest : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    Engine::Files::SetDataDir(dir.Path());
    Engine::AdService::Reset();
    SetVideo("Finished");
    Engine::SceneManager::ClearRegistry();
    for (const char* path : {"All Game/Scene/Loading", "All Game/Scene/Ending", "All Game/Scene/Battle A",
                             "All Game/Scene/Battle B", "All Game/Scene/Target"})
      Engine::SceneManager::Register(path, [] { GameObject::Create("Stand-in"); });
    sceneId = Engine::SceneManager::SubscribeActiveSceneChanged(
        [this](Engine::Scene*, Engine::Scene* next) { scenes.push_back(next ? next->path() : ""); });
  }
  void TearDown() override {
    Engine::SceneManager::UnsubscribeActiveSceneChanged(sceneId);
    GameServerTest::TearDown();
    Engine::SceneManager::ClearRegistry();
    Engine::AdService::Reset();
    Engine::Files::SetDataDir({});
  }

  /// How the next videos end ("Finished", "Skipped", "Failed"), a tenth of a second after start.
  static void SetVideo(const char* result) {
    Game::GameSettings s = Game::Settings::Get();
    s.ads.headlessResult = result;
    s.ads.headlessDelaySeconds = 0.1f;
    Game::Settings::Set(s);
  }
  static void SetDebugMenu(bool on) {
    Game::GameSettings s = Game::Settings::Get();
    s.debugMenu = on;
    Game::Settings::Set(s);
  }

  /// The session as the boot leaves it: logged in and online, or offline without a session.
  static GameData* Session(bool online) {
    auto* data = GameObject::Create("GameData")->AddComponent<GameData>();
    if (online) {
      data->user = {"u-1", "a-1"};
      data->token = "t-1";
      data->Offline = false;
    }
    return data;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Application::Step();
  }
  /// Steps frames of game time until `done` or `seconds` of game time passed; true when done.
  static bool StepUntil(const std::function<bool()>& done, float seconds) {
    float until = Engine::Time::time() + seconds;
    while (!done()) {
      if (Engine::Time::time() >= until) return false;
      Engine::Application::Step();
    }
    return true;
  }
  /// Steps `seconds` of game time.
  static void StepFor(float seconds) { StepUntil([] { return false; }, seconds); }

  std::string ActiveScene() const { return Engine::SceneManager::GetActiveScene()->path(); }
  bool Logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const Engine::LogEntry& e) { return e.message == text; });
  }
  int LoggedCount(const std::string& text) const {
    return static_cast<int>(
        std::count_if(logs.begin(), logs.end(), [&](const Engine::LogEntry& e) { return e.message == text; }));
  }

  /// A shop panel with `a`, `b` and `c` widgets in the three categories, inactive as the loading
  /// scene keeps it until it opens.
  static ShopPanel BuildShop(int a = 5, int b = 5, int c = 6) {
    using namespace Game::Menu;
    ShopPanel panel;
    panel.root = GameObject::Create("Shop");
    panel.root->SetActive(false);
    panel.shop = panel.root->AddComponent<StageShop>();
    auto items = [&](const char* cat, int count, std::vector<Engine::Handle<ShopItem>>& into) {
      for (int k = 1; k <= count; ++k) {
        GameObject* widget = GameObject::Create(std::string("Item") + cat + std::to_string(k), panel.root->transform());
        auto* item = widget->AddComponent<ShopItem>();
        item->alpha = widget->AddComponent<AlphaGroup>();
        GameObject* mover = GameObject::Create("Mover", widget->transform());
        item->mover = mover->transform();
        item->background = mover->AddComponent<Engine::Image>();
        into.emplace_back(item);
      }
    };
    items("A", a, panel.shop->ItemsA);
    items("B", b, panel.shop->ItemsB);
    items("C", c, panel.shop->ItemsC);
    auto fade = [&](const char* name) {
      GameObject* go = GameObject::Create(name, panel.root->transform());
      go->AddComponent<Engine::Image>();
      auto* f = go->AddComponent<FadeElement>();
      f->alpha = go->AddComponent<AlphaGroup>();
      go->SetActive(false);
      return f;
    };
    panel.shop->fadePop = fade("PopNext");
    panel.shop->popNext = panel.shop->fadePop->gameObject();
    panel.shop->fadeExchange = fade("Exchange");
    panel.shop->blackCover = fade("BlackCover");
    GameObject* mask = GameObject::Create("AdsMask", panel.root->transform());
    mask->SetActive(false);
    panel.shop->adsMask = mask;
    GameObject* dim = GameObject::Create("DimAds", panel.root->transform());
    panel.shop->dimAds = dim->AddComponent<Engine::Image>();
    dim->SetActive(false);
    GameObject* leave = GameObject::Create("Leave", panel.root->transform());
    leave->SetActive(false);
    panel.shop->leave = leave;
    GameObject* blur = GameObject::Create("Blur", panel.root->transform());
    panel.shop->blur = blur->AddComponent<Game::UI::Blur>();
    blur->SetActive(false);
    return panel;
  }

  /// A chooser panel with its four icons, inactive.
  struct ChooserPanel {
    Game::Menu::ChooseSkill* chooser = nullptr;
    Game::Menu::ChooseSkillIcon* icons[4] = {};  // bullet time, freeze, incredible, power up
  };
  static ChooserPanel BuildChooser() {
    using namespace Game::Menu;
    ChooserPanel panel;
    GameObject* root = GameObject::Create("Skill");
    root->SetActive(false);
    panel.chooser = root->AddComponent<ChooseSkill>();
    panel.chooser->fadeElement = root->AddComponent<FadeElement>();
    panel.chooser->line1 = GameObject::Create("Line1", root->transform())->AddComponent<Engine::Text>();
    panel.chooser->line2 = GameObject::Create("Line2", root->transform())->AddComponent<Engine::Text>();
    Engine::Handle<ChooseSkillIcon>* fields[4] = {&panel.chooser->iconBulletTime, &panel.chooser->iconFreeze,
                                                  &panel.chooser->iconIncredible, &panel.chooser->iconPowerUp};
    for (int i = 0; i < 4; ++i) {
      GameObject* go = GameObject::Create("Icon" + std::to_string(i), root->transform());
      auto* icon = go->AddComponent<ChooseSkillIcon>();
      icon->Frame = GameObject::Create("Frame", go->transform())->transform();
      icon->Level = GameObject::Create("Level", go->transform())->AddComponent<Engine::Text>();
      *fields[i] = icon;
      panel.icons[i] = icon;
    }
    return panel;
  }

  TestSupport::TempDir dir;
  std::vector<std::string> scenes;  ///< active-scene changes, in order

 private:
  int sceneId = 0;
};

}  // namespace MenuTests
