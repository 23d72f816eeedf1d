/*
 * Drives a menu pop-up: the music and sound switches are read from SaveData, shown as a sprite
 * with a colour, and written back on a press. FadeIn and FadeOut move the alpha group with timed
 * routines. `isClosing` marks a close under way, so a second press on close is ignored and a new
 * opening can cancel it.
 */
#include "menus/MenuPopup.h"

#include <memory>

#include "battle/ui/Blur.h"
#include "battle/ui/UiPause.h"
#include "engine/platform/Desktop.h"
#include "services/settings/GameSettings.h"
#include "engine/ui/Image.h"
#include "foundation/AlphaGroup.h"
#include "foundation/AlphaObject.h"
#include "foundation/FrameRoutine.h"
#include "menus/MainMenu.h"
#include "menus/PopTutorial.h"
#include "services/net/UserConfig.h"
#include "services/state/SaveData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

namespace {
void ShowSwitch(Engine::Image* image, bool on, const Engine::SpritePtr& spriteOn, const Engine::SpritePtr& spriteOff) {
  if (!image) return;
  image->sprite = on ? spriteOn : spriteOff;
  image->color = on ? UI::UiPause::kOn : UI::UiPause::kOff;
}

// Under the pop-up's fade a switch keeps its own opacity (grey ones are translucent) as a share
// of the fade's.
void KeepOpacity(Engine::Image* image, const Engine::SpritePtr& spriteOn) {
  if (!image) return;
  // The sprite on display decides, not isBGM or isSFX, so the opacity fits the picture even after
  // FadeIn has read the flags again.
  if (auto* look = image->GetComponent<AlphaObject>())
    look->multiple = image->sprite == spriteOn ? UI::UiPause::kOn.a : UI::UiPause::kOff.a;
}
}  // namespace

void MenuPopup::Awake() {
  ReadSwitches();
  ShowSwitches();
}

void MenuPopup::ReadSwitches() {
  SaveData* save = SaveData::Share();
  // Any volume above 0 counts as on, while a press stores just 0 or 1: a saved 0.4 becomes 0 on
  // the first press and 1 on the second.
  isBGM = save->volume_Bgm > 0;
  isSFX = save->volume_Sfx > 0;
}

void MenuPopup::ShowSwitches() {
  // The sprites must be set before KeepOpacity runs, because it reads them.
  ShowSwitch(bgm.Get(), isBGM, bgmOn, bgmOff);
  ShowSwitch(sfx.Get(), isSFX, sfxOn, sfxOff);
  KeepOpacity(bgm.Get(), bgmOn);
  KeepOpacity(sfx.Get(), sfxOn);
}

void MenuPopup::FadeIn(float sec) {
  // Opened again while its close still fades: the close is called off, or its end would switch
  // the pop-up off under the player's eyes.
  if (isClosing) {
    StopAllCoroutines();
    // The end callback that would clear this flag was stopped with the fade, so it is cleared
    // here.
    isClosing = false;
  }
  ReadSwitches();
  KeepOpacity(bgm.Get(), bgmOn);
  KeepOpacity(sfx.Get(), sfxOn);
  Engine::Handle<AlphaGroup> group = alpha;
  StartCoroutine(std::make_shared<FrameRoutine>(sec, [group](float t) {
    if (AlphaGroup* g = group.Get()) g->Set(t);
  }));
}

void MenuPopup::FadeOut(float sec) {
  Engine::Handle<AlphaGroup> group = alpha;
  Engine::Handle<MenuPopup> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      sec,
      [group](float t) {
        if (AlphaGroup* g = group.Get()) g->Set(1 - t);
      },
      [self] {
        // Runs when the fade is over. The flag is cleared before the object goes inactive, so the
        // next opening finds no close to cancel.
        if (MenuPopup* p = self.Get()) {
          p->isClosing = false;
          p->gameObject()->SetActive(false);
        }
      }));
}

void MenuPopup::OnClick_Close() {
  if (isClosing) return;
  // Stops a FadeIn that is still running; otherwise both fades would write the group's alpha, one
  // up and one down.
  StopAllCoroutines();
  FadeOut(kCloseSeconds);
  if (MainMenu* menu = main.Get())
    if (UI::Blur* blur = menu->uiBlur.Get()) blur->blur = 0;
  isClosing = true;
  // Posted as the close begins, without waiting for the fade to end.
  APIs::UserConfig::Post();
}

void MenuPopup::OnClick_BGM() {
  Engine::Debug::Log("OnClick_BGM");
  isBGM = !isBGM;
  SaveData::Share()->volume_Bgm = isBGM ? 1.f : 0.f;
  ShowSwitches();
}

void MenuPopup::OnClick_SFX() {
  Engine::Debug::Log("OnClick_SFX");
  isSFX = !isSFX;
  SaveData::Share()->volume_Sfx = isSFX ? 1.f : 0.f;
  ShowSwitches();
}

void MenuPopup::OnCick_Twitter() {
  Engine::Debug::Log("OnCick_Twitter");
  Engine::Desktop::OpenUrl(Game::Settings::Get().socialUrl);
}

void MenuPopup::OnClick_Tutorial() {
  Engine::Debug::Log("OnClick_Tutorial");
  if (MainMenu* menu = main.Get())
    if (PopTutorial* tutorial = menu->popTutorial.Get()) tutorial->gameObject()->SetActive(true);
  gameObject()->SetActive(false);
}

void MenuPopup::OnClick_Achievement() { Engine::Debug::Log("OnClick_Achievement"); }

void MenuPopup::OnClick_Staff() { Engine::Debug::Log("OnClick_Staff"); }

}  // namespace Game::Menu
