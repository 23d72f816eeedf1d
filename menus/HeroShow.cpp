/*
 * Brings in the figure of the player's mode, then slides the vignette while the mask fades. Show
 * waits for the slide itself, but the fade is a separate coroutine on this component, so the two
 * overlap. Skip sets the end state directly.
 */
#include "menus/HeroShow.h"

#include <memory>

#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/OnlySpear.h"
#include "menus/ReadLetter.h"
#include "services/state/GameData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

void HeroShow::ShowFigure() {
  if (GameData::Share()->player.isExpert) {
    if (OnlySpear* spear = onlySpear.Get()) {
      spear->gameObject()->SetActive(true);
      spear->Show();
    }
  } else if (ReadLetter* reader = readLetter.Get()) {
    reader->gameObject()->SetActive(true);
    reader->Show();
  }
}

Engine::Routine HeroShow::Show() {
  ShowFigure();
  Engine::WaitForSeconds wait{delay};
  co_yield wait;
  MaskOut();
  Engine::Handle<HeroShow> self(this);
  const Engine::Vec2 a = posA, b = posB;
  auto slide = std::make_shared<FrameRoutine>(duration, [self, a, b](float t) {
    if (HeroShow* h = self.Get()) {
      Engine::Vec2 p = Engine::Vec2::Lerp(a, b, t);
      h->transform()->SetLocalPosition({p.x, p.y, 0});
    }
  });
  co_yield slide;
}

void HeroShow::Mask(bool in) {
  Engine::Handle<AlphaGroup> group = mask;
  StartCoroutine(std::make_shared<FrameRoutine>(duration, [group, in](float t) {
    // Fading out uses the mirrored value: t = 0.25 sets 0.75.
    if (AlphaGroup* g = group.Get()) g->Set(in ? t : 1 - t);
  }));
}

void HeroShow::MaskIn() { Mask(true); }

void HeroShow::MaskOut() { Mask(false); }

void HeroShow::Skip() {
  // This must precede the Set(0) below, or a running fade would overwrite it at its next step.
  StopAllCoroutines();  // a fade of the mask still under way
  // The figure is activated first because the checks below skip only a reader or spear that is
  // active.
  ShowFigure();
  if (ReadLetter* reader = readLetter.Get(); reader && reader->gameObject()->activeInHierarchy()) reader->Skip();
  if (OnlySpear* spear = onlySpear.Get(); spear && spear->gameObject()->activeInHierarchy()) spear->Skip();
  transform()->SetLocalPosition({posB.x, posB.y, 0});
  if (AlphaGroup* group = mask.Get()) group->Set(0);
}

}  // namespace Game::Menu
