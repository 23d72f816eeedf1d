#pragma once
// The base of everything a role does: every boss action derives from it through EnemyAction.

#include <cstdint>

#include "engine/core/GameObject.h"

namespace Game {

class RoleAction : public Engine::Component {
  ENGINE_COMPONENT(RoleAction)

  /// Quadrant of a point around the world origin (BossAction::Where).
  enum class Placement : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  /// Side of the arena where an action takes place.
  enum class Horizontal : std::int32_t { Left = 0, Center = 1, Right = 2 };
  enum class Vertical : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

  /// Carries the action out; the base does nothing.
  virtual void Act() {}

  /// Minus the elevation of `dir` above the horizontal, in degrees (-90..90): (1, 1) and (-1, 1)
  /// give -45, (0, 1) gives -90, (-1, 0) gives 0. Used to turn sprites that face sideways.
  static float CalcAngle(Engine::Vec2 dir);
};

}  // namespace Game
