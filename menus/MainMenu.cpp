/*
 * Runs the menu scene: Open refreshes the server data and shows the balance, StartBattle resets
 * the run in GameData and leaves for the loading scene, and AdsGetSouls turns a watched video into
 * souls. The run start and the free-souls grant share `co`, so neither can begin while the other
 * is under way. Pop-ups go through the second Open, which sets the blur and starts the fade.
 */
#include "menus/MainMenu.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/ui/Blur.h"
#include "battle/ui/SoulCountor.h"
#include "engine/ui/Text.h"
#include "foundation/Global.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Thousands.h"
#include "menus/MainEntrance.h"
#include "menus/MenuPopup.h"
#include "services/ads/Ads.h"
#include "services/net/GameGift.h"
#include "services/settings/GameSettings.h"
#include "services/state/BalanceTables.h"
#include "services/state/GameData.h"

using Morvanta::Advertise::Ads;

namespace Game {

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void MainMenu::Start() { StartCoroutine(Open()); }

Engine::Routine MainMenu::Open() {
  ready = false;
  // Shows the balance already in memory while the server is asked; the second call below shows the
  // refreshed one.
  UpdataUI();
  // The two refreshes run one after the other, and the music and the menu advert wait for both.
  // Without a login the menu goes straight on with the data it has.
  if (GameData::Share()->HasLogin()) {
    auto config = GameData::Share()->RefreshConfig();
    co_yield config;
    Engine::Routine record = GameData::Share()->player.Ask();
    co_yield std::move(record);
  }
  // The next stage entry computes the hero's maxima from the levels again.
  GameData::Share()->hasStage = false;
  UpdataUI();
  GlobalAudio::Share()->PlayBgm();
  Ads::Share()->MenuShow();
}

void MainMenu::UpdataUI() {
  UI::SoulCountor* counter = soul.Get();
  if (!counter) return;
  if (Engine::Text* text = counter->soul.Get()) text->text = Game::Thousands(GameData::Share()->player.soul);
}

// ---- run start -----------------------------------------------------------------------------

void MainMenu::Begin(BattleStage start, bool expert) {
  // A press while a start or a grant runs is dropped, not queued.
  if (co.IsRunning()) return;
  co = StartCoroutine(StartBattle(start, expert));
}

void MainMenu::OnClick_StartBattle() { Begin(BattleStage::A, false); }

void MainMenu::OnClick_StartExpert() { Begin(BattleStage::A, true); }

void MainMenu::DebugStart(BattleStage start) {
  if (!Game::Settings::Get().debugMenu) return;
  Begin(start, false);
}

static_assert(kBattleCount == 5, "the menu's test entries start stages A to E, one operation each");
void MainMenu::OnClick_DebugBattle1() { DebugStart(BattleStage::A); }
void MainMenu::OnClick_DebugBattle2() { DebugStart(BattleStage::B); }
void MainMenu::OnClick_DebugBattle3() { DebugStart(BattleStage::C); }
void MainMenu::OnClick_DebugBattle4() { DebugStart(BattleStage::D); }
void MainMenu::OnClick_DebugBattle5() { DebugStart(BattleStage::E); }

void MainMenu::OnClick_DebugEnding() {
  if (!Game::Settings::Get().debugMenu) return;
  Ads::Share()->MenuHide();  // as a run start leaves the screen
  Engine::SceneManager::LoadScene(kEndingScene);
}

Engine::Routine MainMenu::StartBattle(BattleStage start, bool expert) {
  GameData* data = GameData::Share();
  Engine::Debug::Log("Hero HP Lv: " + std::to_string(data->player.hp));
  // One lookup by the hit point level fills both the maximum and the current value, so a run
  // starts at full health.
  data->currentHp = data->maxHp = data->heroSetting.HpAt(data->player.hp);
  data->currentSkill = 1;
  data->reviveSkill = false;
  data->usingSkill = data->player.skill;
  // The test entries differ from a normal start in the stage alone; the rest of the reset is the
  // same for them.
  data->nextStage = start;
  data->battleFinish = 0;
  data->battleContinue = 0;
  data->buyDodges = data->buyRevive = data->buyGolden = data->buySoulUp = data->buyFastMp = false;
  // A perk bought in the last battle of an earlier run would otherwise be free in this one.
  data->incredibleExtra = 1;
  data->mpRestoreExtra = 1;
  data->ExpertMode = expert;
  co_yield nullptr;
  Ads::Share()->MenuHide();
  Engine::SceneManager::LoadScene(kLoadingScene);
  co = {};
}

// ---- pop-ups ------------------------------------------------------------------------------

void MainMenu::Open(const Engine::Handle<Menu::MenuPopup>& popup) {
  Menu::MenuPopup* pop = popup.Get();
  // Tested before the blur is touched, or a missing pop-up would leave the menu blurred with
  // nothing to close.
  if (!pop) return;
  if (UI::Blur* blur = uiBlur.Get()) blur->blur = 3;
  pop->gameObject()->SetActive(true);
  pop->FadeIn(0.3f);
}

void MainMenu::OnClick_Skill() {
  if (GameData::Share()->Offline) return;
  Open(popSkill);
}

void MainMenu::OnClick_Setting() { Open(popSetting); }

// ---- free souls ----------------------------------------------------------------------------

void MainMenu::OnClick_BuySouls() {
  if (co.IsRunning()) return;
  co = StartCoroutine(AdsGetSouls());
}

Engine::Routine MainMenu::AdsGetSouls() {
  // Shared between the routine and the callback, so a callback that comes after the routine has
  // gone still writes to live memory.
  auto watched = std::make_shared<bool>(false);
  std::function<void(bool)> done = [watched](bool w) { *watched = w; };
  Engine::Routine video = Ads::Share()->PlayReward(done);
  co_yield std::move(video);
  // Still false when the callback reported false or never ran; in both cases no gift is requested.
  if (!*watched) {
    co = {};
    co_return;
  }

  // Stays empty unless a reply arrives, so after the wait an empty value means the request failed.
  auto gift = std::make_shared<std::optional<APIs::GameGift::Response>>();
  auto wait = APIs::GameGift::Post("FreeSouls", {this, [gift](const APIs::GameGift::Response& reply) {
                                                  *gift = reply;
                                                  // The new balance is stored as the reply arrives, so
                                                  // it does not depend on the animation below. The
                                                  // roll takes its start from SoulOld, as the old
                                                  // balance is overwritten by then.
                                                  GameData::Share()->player.soul = reply.SoulNew;
                                                }});
  co_yield wait;
  bool success = gift->has_value();
  int a = success ? (*gift)->SoulOld : 0;
  int b = success ? (*gift)->SoulNew : 0;
  Engine::Debug::Log(std::string("AdsGetSouls:") + BoolText(success) + ", a:" + std::to_string(a) +
                     ", b:" + std::to_string(b));
  if (success) {
    // The slide is handed to the persistent runner and not waited for, so the button leaves while
    // the number rolls.
    if (auto* entrance = Engine::GameObject::FindObjectOfType<Menu::MainEntrance>())
      Coro::Run(entrance->SoulsOut());
    else if (Engine::GameObject* button = adsSouls.Get())
      button->SetActive(false);
    if (UI::SoulCountor* counter = soul.Get()) {
      if (RollsAtPace(a, b)) {
        Engine::Routine roll = counter->RollSouls(a, b, 0);
        co_yield std::move(roll);
      } else {
        UpdataUI();  // no real grant is that large: the new balance at once
      }
    }
  }
  // Cleared after the roll, so neither a new video nor a run start can begin while the number is
  // still counting.
  co = {};
}

}  // namespace Game
