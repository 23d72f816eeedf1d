/*
 * Fades a black mask by its alpha alone, with one tween helper for both directions; Show and Hide
 * wait for it to end.
 */
#include "menus/Tutorial.h"

#include <memory>

#include "engine/ui/Image.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::Menu {

namespace {
std::shared_ptr<FrameRoutine> Fade(Engine::Handle<Engine::Image> mask, float from, float to) {
  return std::make_shared<FrameRoutine>(0.35f, [mask, from, to](float t) {
    if (Engine::Image* m = mask.Get()) m->color = {0, 0, 0, Engine::Mathf::Lerp(from, to, t)};
  });
}
}  // namespace

Engine::Routine Tutorial::Show() {
  gameObject()->SetActive(true);
  auto fade = Fade(mask, 1, 0);
  co_yield fade;
}

Engine::Routine Tutorial::Hide() {
  auto fade = Fade(mask, 0, 1);
  co_yield fade;
  // Hidden last, so the darkening is seen in full before the mask disappears.
  gameObject()->SetActive(false);
}

}  // namespace Game::Menu
