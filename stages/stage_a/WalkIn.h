#pragma once
// The stage-A entrance: the boss leaps into the arena and howls.

#include "battle/WalkIn.h"

namespace Game::StageA {

class WalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  /// The core entrance (one frame), then the leap from bossJumpFrom to where the boss was born,
  /// a short pause and the howl; the boss's body becomes dynamic.
  Engine::Routine BossIn() override;

  float bossJumpIn = 1;       ///< length of the leap, seconds
  Engine::Vec2 bossJumpFrom;  ///< where the leap starts
  float bossAhWoo = 1;        ///< length of the howl, seconds
};

}  // namespace Game::StageA
