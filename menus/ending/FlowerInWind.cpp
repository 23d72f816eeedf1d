/*
 * Steps the image through a list of bend pictures by the clock: once `e` has passed, `Plan` draws
 * the next window from `s` to `e`.
 */
#include "menus/ending/FlowerInWind.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Game::Ending {

void FlowerInWind::Plan() {
  s = Engine::Time::time() + Engine::Random::Range(restMin, restMax);
  e = s + Engine::Random::Range(frameMin, frameMax);
}

void FlowerInWind::Start() { Plan(); }

void FlowerInWind::Update() {
  curr = Engine::Time::time();
  if (curr > e) {
    Plan();
    return;
  }
  if (curr <= s || sprites.empty()) return;
  // Here s < curr <= e, so the divisor is positive. With 5 sprites, u = 0.75 gives t = 0.5 and
  // picture 2.
  float u = (curr - s) / (e - s);
  t = 2 * u;
  if (t > 1) t = 2 - t;  // bends, then comes back, within the gust
  f = static_cast<int>(Engine::Mathf::Round(t * static_cast<float>(sprites.size() - 1)));  // halves to even
  f = Engine::Mathf::Clamp(f, 0, static_cast<int>(sprites.size()) - 1);
  if (Engine::Image* i = image.Get()) i->sprite = sprites[static_cast<size_t>(f)];
}

}  // namespace Game::Ending
