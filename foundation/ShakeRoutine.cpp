/*
 * Offsets a transform at random from its position at construction, driven by KeepWaiting calls,
 * until the duration is used up.
 */
#include "foundation/ShakeRoutine.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using Engine::Random;
using Engine::Vec3;

ShakeRoutine::ShakeRoutine(Engine::Transform* trans_, float duration_, float power_, float every_)
    : trans(trans_), duration(duration_), power(power_), every(every_),
      original(trans_ ? trans_->localPosition() : Vec3{}) {}

bool ShakeRoutine::KeepWaiting() {
  Engine::Transform* t = trans.Get();
  if (!t) return false;  // the shaken object is gone
  // Tested before the timer advances, so the call that reaches the duration still waits and the
  // next one restores the position.
  if (timer >= duration) {
    t->SetLocalPosition(original);
    return false;
  }
  float dt = Engine::Time::deltaTime();
  timer += dt;
  next += dt;
  if (next >= every) {
    Vec3 offset;
    if (circle) {
      offset = axisZ ? Random::insideUnitSphere() : Vec3(Random::insideUnitCircle());
    } else {
      offset.x = Random::Range(-1.f, 1.f);
      offset.y = Random::Range(-1.f, 1.f);
      offset.z = axisZ ? Random::Range(-1.f, 1.f) : 0.f;
    }
    t->SetLocalPosition(original + offset * power);
    // The excess is dropped: with every = 0.1 and a deltaTime of 0.04, a jump comes each 0.12 s.
    next = 0;
  }
  return true;
}
