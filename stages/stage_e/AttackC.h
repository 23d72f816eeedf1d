#pragma once
// A homing black ball (the battle's BlackBall) conjured beside the boss and thrown whole, or split
// into small balls that fan out and home in a moment later. Refused while `limit` or more of the
// boss's balls are still in play.

#include "engine/audio/AudioClip.h"
#include "stages/stage_e/BossAction.h"

namespace Game {
class BlackBall;
}

namespace Game::StageE {

class AttackC : public BossAction {
  ENGINE_COMPONENT(AttackC)

  /// The common start; refused (cancelled) with `limit` or more live balls.
  void Act() override;
  /// A ball at the boss + (3.25, 2) on the side it faces, flying that way, counted in the boss's
  /// blacks until its end; null without the "BlackBall" template.
  BlackBall* CreateBall();
  /// The direction of small ball `k` (1 to n) of a split: `facing` turned counter-clockwise by
  /// (90 / n) x (-1)^k degrees.
  static Engine::Vec2 SplitDirection(Engine::Vec2 facing, int k, int n);

  int limit = 2;          ///< most live balls for a new throw
  float cutChance = 0.3f;  ///< chance of a split
  int cutSub = 2;          ///< small balls per split
  Engine::AudioClipPtr audioBallAppear, audioBallThrow;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
