#include "battle/RoleAction.h"

#include <cmath>

namespace Game {

float RoleAction::CalcAngle(Engine::Vec2 dir) {
  // Signed angle from dir to +x, counter-clockwise positive; folded into -90..90.
  float a = Engine::Vec2::SignedAngle(dir, Engine::Vec2::Right());
  if (std::fabs(a) > 90) a = (a >= 0 ? 1.f : -1.f) * (180 - std::fabs(a));
  return a;
}

}  // namespace Game
