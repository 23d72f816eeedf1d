/*
 * Shakes an object for a set time: Run starts Timed, which enables the component so that Update
 * calls Next at intervals, then disables and recentres it.
 */
#include "foundation/Shake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/Extensions.h"

using Engine::Random;
using Engine::Time;

void Shake::Update() {
  if (Time::time() - last >= every) {
    Next();
    last = Time::time();
  }
}

void Shake::Next() {
  float angle = a + (b - a) * Random::value();
  if (negative && Random::Range(0, 2) == 0) angle += 180;
  Engine::Vec2 v = Extensions::Rotate({1, 0}, angle) * power;
  if (!egde) v *= Random::value();
  transform()->SetLocalPosition({v.x, v.y, 0});
}

void Shake::Run(float duration) {
  if (duration <= 0) return;
  if (Time::time() + duration <= end) return;  // the running shake already lasts as long
  // The older Timed would otherwise wake first and disable the shake early. With 1 s left, Run(2)
  // gets here and Run(0.5) does not.
  if (co) StopCoroutine(co);
  co = StartCoroutine(Timed(duration));
}

Engine::Routine Shake::Timed(float duration) {
  SetEnabled(true);
  end = Time::time() + duration;
  co_yield Engine::WaitForSeconds{duration};
  SetEnabled(false);
  transform()->SetLocalPosition({0, 0, 0});
}
