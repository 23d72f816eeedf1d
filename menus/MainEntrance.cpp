/*
 * Plays the title sequence as a chain of coroutines: Timeline hands over to EntrancePart2, which
 * hands over to EntrancePart3, which calls Ready to bring in the souls panels and set the menu
 * ready. Parts 2 and 3 raise their flag as they start, and Skip reads both flags to decide where
 * to resume once it has stopped the running routines. The animation callbacks hold handles, not
 * pointers, so a step that runs after its target has gone does nothing.
 */
#include "menus/MainEntrance.h"

#include <memory>
#include <string>

#include "battle/ui/Blur.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Bgm.h"
#include "foundation/FrameRoutine.h"
#include "foundation/GlobalAudio.h"
#include "menus/HeroShow.h"
#include "menus/MainMenu.h"
#include "menus/PopTutorial.h"
#include "menus/TitleLogo.h"
#include "services/net/ServerTime.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

namespace {
// Only the alpha: the image's own colour is the button's (the free-souls button is green).
void SetImageAlpha(Engine::RectTransform* rect, float a) {
  if (!rect) return;
  if (auto* image = rect->GetComponent<Engine::Image>()) image->color.a = a;
}
}  // namespace

void MainEntrance::Start() { StartCoroutine(Timeline()); }

void MainEntrance::SetCaveLight(float y) {
  if (Engine::ParticleSystem* light = caveLight.Get()) light->transform()->SetLocalPosition({0, y, 0});
}

// A missing menu or tutorial counts as not shown, so it does not hold back Skip.
bool MainEntrance::TutorialShown() const {
  const MainMenu* menu = main.Get();
  const PopTutorial* tutorial = menu ? menu->popTutorial.Get() : nullptr;
  return tutorial && tutorial->gameObject()->activeInHierarchy();
}

Engine::Routine MainEntrance::Timeline() {
  GlobalAudio::Share()->StopBgm();
  if (Engine::RectTransform* l = logo.Get()) l->transform()->SetLocalPosition({0, 370, 0});
  const bool expert = GameData::Share()->player.isExpert;
  Engine::Debug::Log(std::string("Menu, .isExpert:") + (expert ? "True" : "False"));
  if (expert) {
    if (Engine::GameObject* button = btnExpert.Get()) button->SetActive(true);
    if (Engine::ParticleSystem* light = caveLight2.Get())
      light->main.startColor = Engine::Color::Lerp({1, 0.86f, 0.86f, 1}, {1, 0.52f, 0.52f, 1}, Engine::Random::value());
  }
  if (MainMenu* menu = main.Get()) {
    // While this is false Skip may act; Ready sets it at the end of the sequence.
    menu->ready = false;
    if (Bgm* music = menu->bgm.Get()) music->Play();
  }
  SetCaveLight(0);
  Engine::WaitForSeconds intro{1};
  co_yield intro;

  Engine::Handle<MainEntrance> self(this);
  // Started but not waited for: the light needs seven seconds and the hero step six, so the last
  // second of the rise overlaps the logo.
  StartCoroutine(std::make_shared<FrameRoutine>(7.f, [self](float t) {
    if (MainEntrance* e = self.Get()) e->SetCaveLight(Engine::Mathf::Lerp(0, 4, t));
  }));
  if (HeroShow* hero = heroShow.Get()) StartCoroutine(hero->Show());
  Engine::WaitForSeconds hero{6};
  co_yield hero;

  if (TitleLogo* title = titleLogo.Get()) {
    Engine::Routine logoIn = title->LogoIn();
    co_yield std::move(logoIn);
  }
  Engine::Routine next = EntrancePart2();
  co_yield std::move(next);
}

Engine::Routine MainEntrance::EntrancePart2() {
  Engine::Debug::Log("EntrancePart2");
  // Raised before the first wait, so a Skip during the pause after the tutorial goes on to part 3
  // and does not run this part again.
  part2 = true;
  GameData* data = GameData::Share();
  MainMenu* menu = main.Get();
  PopTutorial* tutorial = menu ? menu->popTutorial.Get() : nullptr;
  // FirstGame is cleared only when there is a tutorial to show; without one the flag stays set for
  // a later opening.
  if (data->FirstGame && tutorial) {
    data->FirstGame = false;
    if (UI::Blur* blur = menu->uiBlur.Get()) blur->blur = 3;
    tutorial->gameObject()->SetActive(true);
    tutorial->FadeIn();
    Engine::Handle<PopTutorial> shown(tutorial);
    // The wait ends when the tutorial goes inactive and also when it is destroyed, since the
    // handle is tested first.
    Engine::WaitWhile open{[shown] { return shown && shown->gameObject()->activeInHierarchy(); }};
    co_yield open;
    Engine::Debug::Log("Viewed tutorial");
    Engine::WaitForSeconds pause{0.5f};
    co_yield pause;
  }
  Engine::Routine part = EntrancePart3();
  co_yield std::move(part);
}

Engine::Routine MainEntrance::EntrancePart3() {
  Engine::Debug::Log("EntrancePart3");
  part3 = true;
  if (TitleLogo* title = titleLogo.Get()) {
    Engine::Routine buttons = title->ButtonsIn();
    co_yield std::move(buttons);
  }
  Ready();
}

void MainEntrance::Ready() {
  // The panels slide in on their own routine, so the menu is ready without waiting for them.
  StartCoroutine(SoulsIn());
  if (MainMenu* menu = main.Get()) menu->ready = true;
}

void MainEntrance::Skip() {
  MainMenu* menu = main.Get();
  if ((menu && menu->ready) || TutorialShown()) return;
  Engine::Debug::Log("Skip Entrance");
  // This also ends the light's rise, so its final height of 4 has to be set by hand. It must come
  // before the StartCoroutine calls below, or it would stop the part they start.
  StopAllCoroutines();
  SetCaveLight(4);
  if (TitleLogo* title = titleLogo.Get()) title->Skip();
  if (HeroShow* hero = heroShow.Get()) hero->Skip();
  // Resumes at the first part that has not begun. A press during Timeline leads to part 2, so a
  // first game still gets its tutorial; a press during part 2 leads to part 3; a press during part
  // 3 leaves just Skip2 and Ready.
  if (!part2) {
    StartCoroutine(EntrancePart2());
  } else if (!part3) {
    StartCoroutine(EntrancePart3());
  } else {
    if (TitleLogo* title = titleLogo.Get()) title->Skip2();
    Ready();
  }
}

Engine::Routine MainEntrance::SoulsIn() {
  Engine::Handle<Engine::RectTransform> panel = playerSouls;
  if (panel) {
    panel->gameObject()->SetActive(true);
    auto slide = std::make_shared<FrameRoutine>(0.5f, [panel](float t) {
      if (Engine::RectTransform* p = panel.Get()) p->SetAnchoredPosition(Engine::Vec2::Lerp({300, 0}, {20, 0}, t));
    });
    co_yield slide;
  }
  const GameData* data = GameData::Share();
  Engine::Handle<Engine::RectTransform> free = adsSouls;
  // The button needs a connection and a server time that has reached ads_Souls; otherwise the
  // routine ends with the souls panel alone.
  if (!free || data->Offline || ServerTime::Now() < data->player.ads_Souls) co_return;
  free->gameObject()->SetActive(true);
  // Made transparent before the fade begins, so the button does not show at full strength first.
  // It then rises 14 units, from -150 to -136.
  SetImageAlpha(free.Get(), 0);
  auto show = std::make_shared<FrameRoutine>(0.3f, [free](float t) {
    if (Engine::RectTransform* f = free.Get()) {
      f->SetAnchoredPosition(Engine::Vec2::Lerp({-192, -150}, {-192, -136}, t));
      SetImageAlpha(f, t);
    }
  });
  co_yield show;
}

Engine::Routine MainEntrance::SoulsOut() {
  // Runs on the persistent runner: only the handle is read after the start.
  Engine::Handle<Engine::RectTransform> free = adsSouls;
  if (!free || !free->gameObject()->activeInHierarchy()) co_return;
  auto away = std::make_shared<FrameRoutine>(0.3f, [free](float t) {
    if (Engine::RectTransform* f = free.Get()) {
      f->SetAnchoredPosition(Engine::Vec2::Lerp({-192, -136}, {200, -136}, t));
      SetImageAlpha(f, 1 - t);
    }
  });
  co_yield away;
}

}  // namespace Game::Menu
