#pragma once
// Fireball pattern A: three balls that sweep diagonally across the arena from a corner, the two
// side balls weaving about the centre one along a path.

#include <array>

#include "battle/RoleAction.h"
#include "stages/stage_a/FireballAttackMode.h"

namespace Engine {
class BezierSpline;
class SplineFollower;
}

namespace Game::StageA {

class FireballModeA : public FireballAttackMode {
  ENGINE_COMPONENT(FireballModeA)

  /// Places and mirrors the pattern for its corner, then makes and launches the balls.
  void Start() override;
  /// Flies toward `outside`; destroyed once past it.
  void ModeUpdate(float speed) override;

  RoleAction::Placement place = RoleAction::Placement::TopLeft;  ///< set by the action
  Engine::Handle<Engine::BezierSpline> path;  ///< the weave of the side balls
  float swap = 0.3f;                          ///< path fractions per second
  Engine::Vec3 direction{1, 1, 0};
  Engine::Handle<Fireball> center, left, right;
  Engine::Vec2 outside;  ///< the point the pattern flies toward
  float degrees = 0;     ///< angle of `direction` at launch

 private:
  Engine::Routine Run();
  std::array<Engine::Handle<Engine::SplineFollower>, 2> followers;
};

}  // namespace Game::StageA
