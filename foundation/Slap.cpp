/*
 * Starts a routine that moves the object along curve towards a randomly angled end point and
 * finally sets it to the origin.
 */
#include "foundation/Slap.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "foundation/FrameRoutine.h"

using Engine::Vec2;
using Engine::Vec3;

void Slap::Call() {
  float angle = Engine::Random::Range(-random, random);
  // A zero direction has no angle, so then the random spread alone counts.
  if (direction.Magnitude() > 0) angle += Vec2::Angle({1, 0}, direction);
  // (1, 1, 0) turned about the view axis; deliberately not normalised.
  float r = angle * Engine::Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  Vec3 start = transform()->localPosition();
  Vec3 end = start + Vec3{c - s, s + c, 0} * force;
  // The callbacks outlive Call, so they hold handles and test them in case the object is destroyed
  // mid-push.
  Engine::Handle<Engine::Transform> t = transform();
  Engine::Handle<Slap> self = this;
  StartCoroutine(std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(
      duration,
      [t, self, start, end](float k) {
        if (t && self) t->SetLocalPosition(Vec3::Lerp(start, end, self->curve.Evaluate(k)));
      },
      [t] {
        if (t) t->SetLocalPosition({0, 0, 0});
      }));
}
