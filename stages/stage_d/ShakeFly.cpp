/*
 * Alternates between two kinds of update: one picks the next target and its timing, the others
 * interpolate towards it. Arrival is recognised by the position being exactly equal to next.
 */
#include "stages/stage_d/ShakeFly.h"

#include "stages/stage_d/Bat.h"

namespace Game::StageD {

using Engine::Vec2;

void ShakeFly::Update() {
  Bat* b = bat.Get();
  if (!b || !b->enabled()) return;
  float now = Engine::Time::time();
  Engine::Vec3 lp = transform()->localPosition();
  Vec2 p{lp.x, lp.y};
  if (p != next) {
    float f = Engine::Mathf::InverseLerp(s, e, now);
    // A move with no duration lands at once.
    if (e <= s) f = 1;
    Vec2 at = Vec2::Lerp(last, next, f);
    transform()->SetLocalPosition({at.x, at.y, lp.z});
    if (freeze && f >= 1) SetEnabled(false);
    return;
  }
  last = p;
  next = freeze ? Vec2{} : Engine::Random::insideUnitCircle() * radius;
  s = now;
  e = b->flySpeed > 0 ? now + Vec2::Distance(last, next) / b->flySpeed : now;
  if (freeze && next == last) SetEnabled(false);
}

}  // namespace Game::StageD
