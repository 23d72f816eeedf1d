#pragma once
// A bat flying straight away from a target until it leaves the arena's square.

#include "stages/stage_d/FlyBat.h"

namespace Game::StageD {

class FlyAway : public FlyBat {
  ENGINE_COMPONENT(FlyAway)

  /// Without a heading, away from the target (or to the right without one).
  void OnEnable() override;
  /// Ends (disables itself) without a target or once ShouldEnd; else the base step.
  void Update() override;

  Engine::Handle<Engine::Transform> target;
  float turnAngle = 5;
};

}  // namespace Game::StageD
