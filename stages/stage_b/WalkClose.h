#pragma once
// A few steps toward the hero, each begun by the walking animation's step frame, while the hero
// stays within range.

#include "stages/stage_b/BossAction.h"

namespace Game::StageB {

class WalkClose : public BossAction {
  ENGINE_COMPONENT(WalkClose)

  /// With the hero out of range the action ends at once.
  void Act() override;
  /// The core clearing, then "Walk" false and the body's step hook removed.
  void Clear() override;
  /// distanceA <= distance to the hero <= distanceB.
  bool InRange() const;

  float distanceA = 0;       ///< nearest distance at which the boss walks
  float distanceB = 10;      ///< farthest
  int step = 4;              ///< steps per action
  float stepLength = 0.25f;  ///< seconds of one step
  float stepDistance = 1;    ///< length of one step

 private:
  Engine::Routine Run();
  bool stepOpen = false;  // the walking animation let one step begin
};

}  // namespace Game::StageB
