/*
 * Turns presses on the pause panel into settings, a resumed battle or a return to the menu. Awake
 * derives two flags from the saved volumes; the clicks flip a flag, redraw both switches and store
 * the new volume. Each click handler first asks Open, so a hidden panel, or one whose LeaveBattle
 * is still running, ignores it.
 */
#include "battle/ui/UiPause.h"

#include <cstdio>
#include <string>

#include "battle/Control.h"
#include "battle/TimeScale.h"
#include "battle/ui/UiPauseController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "services/ads/Ads.h"
#include "services/net/UserConfig.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"

namespace Game::UI {

namespace {
void ShowSwitch(Engine::Image* image, bool on, const Engine::SpritePtr& spriteOn, const Engine::SpritePtr& spriteOff) {
  if (!image) return;
  image->sprite = on ? spriteOn : spriteOff;
  image->color = on ? UiPause::kOn : UiPause::kOff;
}

// %g drops trailing zeros, so a volume of 1 is logged as 1 and not as 1.000000.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
}  // namespace

void UiPause::Awake() {
  const SaveData* save = SaveData::Share();
  Engine::Debug::Log("UiPause.Awake");
  Engine::Debug::Log("volume_Bgm:" + Number(save->volume_Bgm));
  Engine::Debug::Log("volume_Sfx:" + Number(save->volume_Sfx));
  // Each switch knows only two levels: a saved 0.3 counts as on, and OK writes it back as 1.
  bgmStatus = save->volume_Bgm > 0;
  sfxStatus = save->volume_Sfx > 0;
  ShowSwitches();
}

void UiPause::ShowSwitches() {
  ShowSwitch(bgm.Get(), bgmStatus, bgmOn, bgmOff);
  ShowSwitch(sfx.Get(), sfxStatus, sfxOn, sfxOff);
}

bool UiPause::Open() const { return gameObject()->activeInHierarchy() && !coLeave.IsRunning(); }

void UiPause::OnClick_BGM() {
  if (!Open()) return;
  bgmStatus = !bgmStatus;
  ShowSwitches();
  SaveData::Share()->volume_Bgm = bgmStatus ? 1.f : 0.f;
}

void UiPause::OnClick_SFX() {
  if (!Open()) return;
  sfxStatus = !sfxStatus;
  ShowSwitches();
  SaveData::Share()->volume_Sfx = sfxStatus ? 1.f : 0.f;
}

void UiPause::OnClick_OK() {
  // A hidden panel does nothing: the hub's pause button would otherwise open the pause again.
  if (!Open()) return;
  SaveData* save = SaveData::Share();
  save->volume_Bgm = bgmStatus ? 1.f : 0.f;
  save->volume_Sfx = sfxStatus ? 1.f : 0.f;
  APIs::UserConfig::Post();
  if (Control* hub = Control::Share()) hub->OnClick_Pause();
  gameObject()->SetActive(false);
}

void UiPause::OnClick_Controller() {
  if (!Open()) return;
  Engine::Debug::Log("OnClick_Controller");
  if (UiPauseController* editor = uiPauseController.Get()) editor->gameObject()->SetActive(true);
  gameObject()->SetActive(false);
}

void UiPause::OnClick_Exit() {
  if (!Open()) return;
  Engine::Debug::Log("OnClick_Exit");
  if (Control* hub = Control::Share()) hub->battleState = BattleState::Lose;
  // From here the handle makes Open false while the coroutine runs, so a second press cannot start
  // another leave or another video.
  coLeave = StartCoroutine(LeaveBattle());
}

// Speed is restored before anything else, because the battle was stopped and the video and the
// menu should not inherit that. With countGame 4 the video plays first; with 3 the menu loads
// directly.
Engine::Routine UiPause::LeaveBattle() {
  TimeScale::Reset();
  if (GameData::Share()->countGame % 2 == 0) {
    // The callback ignores the video's result, so the player leaves whether or not it was watched
    // to the end.
    Engine::Routine video = Morvanta::Advertise::Ads::Share()->PlaySkipable([](bool) {});
    co_yield std::move(video);
  }
  if (Control* hub = Control::Share()) hub->LoadScene("Scene/Menu", 0);
  else Engine::SceneManager::LoadScene("All Game/Scene/Menu");
  // The panel hides last, since this coroutine was started on the panel itself.
  gameObject()->SetActive(false);
}

}  // namespace Game::UI
