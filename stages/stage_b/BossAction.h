#pragma once
// The base of the stage-B boss's actions: the one end operation they all end through, the wait
// while the boss is chain-locked, the body poses and the hit on the hero.

#include "battle/BossAction.h"
#include "stages/stage_b/Boss.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageB {

class BossAction : public Game::BossAction<Boss> {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  /// Binds `boss` (the hub's boss when it is a stage-B boss) and `hero`.
  void init() override;
  /// Ends the boss's current action, not cancelled (the core's own end: only while this action is
  /// current).
  void ActionEnd();
  /// Whatever ended the action: the body back to its idle mode, so that the next pose (a walk, a
  /// second throw) can be entered.
  void Clear() override;

 protected:
  /// A wait that lasts while the boss is chain-locked.
  Engine::WaitWhile WaitChain() const;
  void BodyMode(int mode) const;
  void BodyStep(int step) const;
};

}  // namespace Game::StageB
