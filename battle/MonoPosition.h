#pragma once
// An action that moves its object along a curve from a start to a final local position.

#include "battle/RoleAction.h"
#include "engine/core/Core.h"

class MonoPosition : public Game::RoleAction {
  ENGINE_COMPONENT(MonoPosition)

  /// Starts RunCo and keeps its handle in `co` (may be bound to animation events).
  virtual void Run();
  /// Over `duration` seconds of game time, the local position from `start` to `final` at the
  /// share curve(elapsed / duration), the share not clamped.
  virtual Engine::Routine RunCo();

  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float duration = 0.5f;
  Engine::Vec3 start;
  Engine::Vec3 final;
  Engine::RoutineHandle co;  ///< the running move
};
