/*
 * Moves an object by a small step in each frame between two unscaled times. Knock fixes the
 * direction and the window from s to e and enables the component; Update steps until e, then
 * disables it.
 */
#include "battle/KnockBack.h"

#include "battle/TimeLag.h"
#include "foundation/Extensions.h"

using Engine::Time;
using Engine::Vec2;

void KnockBack::Knock() {
  // Only force sets the size of the step, not the length of the given direction.
  direction = direction.Normalized();
  if (direction.Magnitude() == 0) direction = Extensions::Rotate(Vec2::Right(), Engine::Random::Range(0.f, 360.f));
  // The default push: full at the start, easing out to nothing.
  if (curve.length() == 0) curve = Engine::AnimationCurve{{0, 1, 0, 0}, {1, 0, -3, 0}};
  s = Time::unscaledTime();
  e = s + duration;
  // The whole window shifts, so the push keeps its full length and Update idles until s.
  if (Game::TimeLag* lag = GetComponent<Game::TimeLag>(); lag && lag->IsActive()) {
    s += lag->duration;
    e += lag->duration;
  }
  SetEnabled(true);
}

void KnockBack::Update() {
  if (e <= s) {
    // Never knocked: nothing to push and nobody to tell.
    SetEnabled(false);
    return;
  }
  float now = Time::unscaledTime();
  if (now < s) return;
  if (now >= e) {
    // Disabled before the callback, so a callback that calls Knock again leaves the component
    // enabled.
    SetEnabled(false);
    if (callback) callback();
    return;
  }
  v = curve.Evaluate(Engine::Mathf::Clamp01((now - s) / (e - s))) * force;
  Engine::Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x + direction.x * v, p.y + direction.y * v, p.z});
}
