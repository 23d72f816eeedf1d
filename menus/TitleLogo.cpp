/*
 * Plays the title's entrance as routines on the logo, while Update pulses the glow independently.
 * Skip and Skip2 jump to the end state, for the logo and the buttons respectively.
 */
#include "menus/TitleLogo.h"

#include <cmath>
#include <memory>

#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "menus/TitleButton.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

void TitleLogo::Awake() {
  // Update writes "_Power" into this material, which would otherwise change the shared one.
  matGrow = Engine::Material::Copy(matGrow);
  for (const auto& button : buttons)
    if (TitleButton* b = button.Get())
      if (AlphaGroup* group = b->alpha.Get()) group->alpha = 0;
}

void TitleLogo::Update() {
  if (!shouldGrow || !matGrow || growSec <= 0) return;
  float phase = std::fmod(Engine::Time::time() - growTimer, growSec);
  // fmod keeps the sign of its first argument: with a period of 1, a time 0.25 before growTimer
  // gives -0.25, moved here to 0.75.
  if (phase < 0) phase += growSec;
  matGrow->SetFloat("_Power", growCurve.Evaluate(Engine::Mathf::Clamp01(phase / growSec)));
}

Engine::Routine TitleLogo::LogoIn() {
  Engine::Handle<AlphaGroup> group = logo;
  StartCoroutine(std::make_shared<FrameRoutine>(fadeTime, [group](float t) {
    if (AlphaGroup* g = group.Get()) g->Set(t);
  }));
  Engine::WaitForSeconds wait{0.8f * fadeTime};
  co_yield wait;
}

Engine::Routine TitleLogo::ButtonsIn() {
  // A copy, so changes to buttons during the waits cannot upset the loop.
  std::vector<Engine::Handle<TitleButton>> list = buttons;
  for (const auto& handle : list) {
    TitleButton* button = handle.Get();
    if (!button || !button->gameObject()->activeInHierarchy()) continue;
    // The slide runs on the logo, so a skip of the logo stops it.
    Engine::Handle<TitleButton> each = handle;
    StartCoroutine(std::make_shared<FrameRoutine>(1.f, [each](float t) {
      if (TitleButton* b = each.Get()) b->Set(t);
    }));
    Engine::WaitForSeconds gap{0.1f};
    co_yield gap;
  }
  // With the last gap this makes 0.9 s, slightly less than the last slide's 1 s.
  Engine::WaitForSeconds tail{0.8f};
  co_yield tail;
}

Engine::Routine TitleLogo::TransOut() {
  auto nothing = std::make_shared<FrameRoutine>(fadeTime, [](float) {});
  co_yield nothing;
}

void TitleLogo::Skip() {
  // Must come first, or a running fade would overwrite the full opacity.
  StopAllCoroutines();
  if (AlphaGroup* group = logo.Get()) group->Set(1);
}

void TitleLogo::Skip2() {
  for (const auto& button : buttons)
    if (TitleButton* b = button.Get()) b->Set(1);
}

}  // namespace Game::Menu
