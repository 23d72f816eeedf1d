/*
 * Pushes a body away from its parent's centre and back. Set computes from the stored start, not
 * from the last position, so repeated bounces do not drift.
 */
#include "battle/ui/HeapBody.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Game {

void HeapBody::Awake() {
  Engine::Transform* t = transform();
  Engine::Vec3 here = t->position();
  Engine::Vec3 centre = t->parent() ? t->parent()->position() : Engine::Vec3{};
  dir = {here.x - centre.x, here.y - centre.y};
  Engine::Vec3 local = t->localPosition();
  origin = {local.x, local.y};
}

void HeapBody::Set(float t) {
  // Furthest out at t = 0.5: a body 2 units right of the centre moves 0.12 x 2 = 0.24.
  float out = 0.12f * std::sin(Engine::Mathf::PI * t);
  float z = transform()->localPosition().z;
  transform()->SetLocalPosition({origin.x + dir.x * out, origin.y + dir.y * out, z});
}

}  // namespace Game
