/*
 * Sends gusts over the tufts at random intervals. Update starts a Wind coroutine through MenuWind,
 * and Wind moves a front line and calls AwakeUp on the tufts near it, which then play the shared
 * frames themselves. Gusts can overlap, so each works on its own copy of the list and its own
 * woken flags.
 */
#include "stages/stage_d/GrassAnimator.h"

#include <cmath>

#include "foundation/Extensions.h"
#include "stages/stage_d/GrassAnimate.h"

namespace Game::StageD {

using Engine::Vec2;

void GrassAnimator::OnEnable() {
  if (frames.empty()) SetEnabled(false);
}

void GrassAnimator::Start() {
  list.clear();
  for (GrassAnimate* g : gameObject()->GetComponentsInChildren<GrassAnimate>(true)) list.emplace_back(g);
  next = Engine::Time::time();
}

void GrassAnimator::Update() {
  float now = Engine::Time::time();
  if (now < next) return;
  MenuWind();
  next = now + Engine::Random::Range(min, max);
}

void GrassAnimator::MenuWind() {
  Vec2 d = Extensions::Rotate(Vec2::Right(), Engine::Random::Range(25.f, 65.f));
  StartCoroutine(Wind(d, speed));
}

Engine::Routine GrassAnimator::Wind(Vec2 d, float windSpeed) {
  Vec2 a = d * -10, b = d * 10;
  std::vector<Engine::Handle<GrassAnimate>> tufts = list;
  std::vector<bool> woken(tufts.size(), false);
  Vec2 dl = Extensions::Rotate(d, -90), dr = Extensions::Rotate(d, 90);
  float s = Engine::Time::time();
  // At speed 5 the front needs 20 / 5 = 4 s; a speed of 0 or less ends the gust after one pass.
  float e = s + (windSpeed > 0 ? Vec2::Distance(a, b) / windSpeed : 0);
  while (true) {
    float now = Engine::Time::time();
    Vec2 p = Vec2::Lerp(a, b, Engine::Mathf::InverseLerp(s, e, now));
    Vec2 l1 = p + dl * 5, l2 = p + dr * 5;
    // Unit length is what makes the cross product below a distance.
    Vec2 along = (l2 - l1).Normalized();
    for (size_t i = 0; i < tufts.size(); ++i) {
      GrassAnimate* g = tufts[i].Get();
      if (!g || woken[i]) continue;
      Engine::Vec3 at = g->transform()->position();
      Vec2 rel = Vec2{at.x, at.y} - l1;
      // Distance to the unbounded front line.
      float dist = std::fabs(rel.x * along.y - rel.y * along.x);
      if (dist <= range) {
        g->AwakeUp();
        // Without this mark a tuft would restart its sway on each frame the front stays in range.
        woken[i] = true;
      }
    }
    // Tested after the tufts, so the front's last position is still checked.
    if (now >= e) break;
    co_yield Engine::WaitForEndOfFrame{};
  }
}

}  // namespace Game::StageD
