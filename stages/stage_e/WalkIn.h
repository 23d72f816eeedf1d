#pragma once
// The stage-E entrance: the boss stands in the arena from the start while the camera holds a
// close-up on it through its entrance poses; the battle starts during the first of them.

#include "battle/WalkIn.h"

namespace Game::StageE {

class WalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  /// The core entrance (one frame), then the close-up at size 5 through the poses "Step" 1
  /// (3.5 s) and 2 (2 s), then pose 3 and the camera freed.
  Engine::Routine BossIn() override;
  /// The core boss, visible from the start.
  Boss* BossBorn() override;
};

}  // namespace Game::StageE
