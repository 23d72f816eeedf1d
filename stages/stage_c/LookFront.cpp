/*
 * Turns the hero's distance from the face into a small eyeball offset.
 */
#include "stages/stage_c/LookFront.h"

#include <cmath>

namespace Game::StageC {

using Engine::Mathf;

Engine::Vec2 LookFront::Look(Engine::Vec2 point) {
  Engine::Vec3 p = transform()->position();
  float dx = point.x - p.x;
  float dy = point.y - p.y;
  float side = point.x < 0 ? x0 : x1;
  float X = side * Mathf::Clamp01(Mathf::InverseLerp(0, rangeWidth, std::fabs(dx)));
  // Vertical distances up to 12 give -0.08, 16 gives -0.04, 20 or more gives 0.
  float Y = Mathf::Lerp(y1, y0, Mathf::InverseLerp(h0, h1, std::fabs(dy)));
  return {X, Y};
}

}  // namespace Game::StageC
