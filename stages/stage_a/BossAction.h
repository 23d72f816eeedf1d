#pragma once
// The base of the stage-A boss's actions: facing that waits for the turn animation, multi-hop
// jumps, and the one end operation every stage-A action ends through.

#include "battle/BossAction.h"
#include "stages/stage_a/Boss.h"

namespace Game::StageA {

class BossAction : public Game::BossAction<Boss> {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  /// Turns toward `dir` (the core FaceTo), then waits while the turn animation runs.
  Engine::Routine FaceTo(Engine::Vec2 dir) override;

  /// The boss's ActionEnd (the core's own end: only while this action is current), then eye glow 1.4.
  void ActionEnd(bool cancel);
  /// A wait that lasts while the boss's turn animation runs (a bounded one).
  Engine::WaitUntil WaitTurn() const;
  /// Hops toward `stand` (at most jumpMax each, turned by up to 15 degrees while far) until the
  /// boss stands within 1 of it, or on its clamped point; waits while the boss is chained.
  Engine::Routine JumpTo(Engine::Vec2 stand);
  /// JumpTo toward `position`, or toward a point `far` beyond it (away from the boss) scattered
  /// by up to `bias`, whichever the boss is nearer to.
  Engine::Routine JumpNear(Engine::Vec2 position, float far, float bias);

 protected:
  /// A wait that lasts while the boss is chain-locked.
  Engine::WaitWhile WaitChain() const;
  /// The boss's body animator, or null.
  Engine::Animator* BodyAnimator() const;
};

}  // namespace Game::StageA
