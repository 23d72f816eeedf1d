/*
 * Turns tutorial pages with a coroutine that slides the new page in, moves the dot marker and
 * cross-fades the captions together. The buttons start Show with a direction; the close button
 * also turns forward until the last dot is reached. `index` changes before the slide starts, so a
 * press during a turn counts from the page coming in. The per-frame steps hold handles and look
 * them up each time, because the objects may go away during a turn.
 */
#include "menus/PopTutorial.h"

#include <algorithm>
#include <memory>

#include "battle/ui/Blur.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "menus/MainMenu.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

namespace {
// Null for an index outside the list, so there may be fewer dots or captions than pages.
template <class T>
T* At(const std::vector<Engine::Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}
void SetActive(Engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void PopTutorial::FadeIn() {
  Engine::Handle<AlphaGroup> g = group;
  StartCoroutine(std::make_shared<FrameRoutine>(0.35f, [g](float t) {
    if (AlphaGroup* a = g.Get()) a->alpha = t;
  }));
}

void PopTutorial::OnClick_Left() {
  Engine::Debug::Log("OnClick_Left");
  StartCoroutine(Show(-1));
}

void PopTutorial::OnClick_Right() {
  Engine::Debug::Log("OnClick_Right");
  StartCoroutine(Show(1));
}

void PopTutorial::OnClick_Close() {
  // The dots, not the images, decide which page is last: with 4 dots, pages 0 to 2 turn and page 3
  // closes. Without dots it closes at once.
  if (index + 1 < static_cast<int>(dots.size())) {
    StartCoroutine(Show(1));
    return;
  }
  gameObject()->SetActive(false);
  if (MainMenu* menu = main.Get())
    if (UI::Blur* blur = menu->uiBlur.Get()) blur->blur = 0;
}

Engine::Routine PopTutorial::Show(int direct) {
  const int count = static_cast<int>(images.size());
  if (direct == 0 || count == 0) co_return;
  const int old = index;
  index += direct;
  // With 5 pages, −1 from page 0 gives −1 and lands on 4, while 1 from page 4 gives 5 and lands on
  // 0.
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;

  Engine::Handle<Engine::Image> oldPage = images[static_cast<size_t>(old)];
  Engine::Handle<Engine::Image> newPage = images[static_cast<size_t>(index)];
  if (!oldPage || !newPage) co_return;
  SetActive(oldPage.Get(), false);
  SetActive(newPage.Get(), false);
  oldPage->transform()->SetParent(stay.Get(), false);
  newPage->transform()->SetParent(move ? move.Get() : stay.Get(), false);
  newPage->transform()->SetAsLastSibling();

  // Forward pages enter from x = 530, backward ones from x = −530.
  const Engine::Vec2 p0{direct > 0 ? kSlideFrom : -kSlideFrom, 0};
  Engine::Image* dotOld = At(dots, old);
  Engine::Image* dotNew = At(dots, index);
  const Engine::Vec3 p1 = dotOld ? dotOld->transform()->position() : Engine::Vec3{};
  // Without a dot for the new page the marker stays where it is.
  const Engine::Vec3 p2 = dotNew ? dotNew->transform()->position() : p1;

  // Placed at the side while still hidden, so it does not flash at its resting place.
  Engine::RectTransform::Of(newPage->gameObject())->SetAnchoredPosition(p0);
  Engine::Handle<Engine::Text> d1(At(desc, old)), d2(At(desc, index));
  SetActive(newPage.Get(), true);
  SetActive(d2.Get(), true);
  SetActive(oldPage.Get(), true);

  // A local copy, so that `[=]` captures the handle and not `this`.
  Engine::Handle<Engine::Image> marker = dotOn;
  // A single page wraps onto itself; hiding the old page afterwards would then hide the page just
  // turned to.
  const bool samePage = old == index;
  auto slide = std::make_shared<FrameRoutine>(kSlideSeconds, [=](float t) {
    if (Engine::Image* page = newPage.Get())
      Engine::RectTransform::Of(page->gameObject())->SetAnchoredPosition(Engine::Vec2::Lerp(p0, {0, 0}, t));
    if (Engine::Image* m = marker.Get()) m->transform()->SetPosition(Engine::Vec3::Lerp(p1, p2, t));
    const Engine::Color white = Engine::Color::White(), clear{1, 1, 1, 0};
    // At t = 0.25 the old caption is 60% faded (2.4 × 0.25); `min` holds it at clear from about t
    // = 0.42.
    if (Engine::Text* text = d1.Get(); text && !samePage)
      text->color = Engine::Color::Lerp(white, clear, std::min(1.f, kOldCaptionGone * t));
    if (Engine::Text* text = d2.Get()) text->color = Engine::Color::Lerp(clear, white, t);
  });
  co_yield slide;

  if (Engine::Image* page = newPage.Get()) page->transform()->SetParent(stay.Get(), false);
  if (!samePage) {
    SetActive(oldPage.Get(), false);
    SetActive(d1.Get(), false);
  }
}

}  // namespace Game::Menu
