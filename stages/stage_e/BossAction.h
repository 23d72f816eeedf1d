#pragma once
// The base of the stage-E boss's seven actions: the expert time factor, the body's "Mode" and
// "Step", facing the hero, the spots beside the hero, the rush, and the one end every stage-E
// action ends through.
//
// Every action starts its sequence with StartSequence, not kept in coAct: an end from outside (the chain
// lock) does not stop it. It holds at its waits while the boss is chain-locked and then runs on to
// its own end, which changes nothing then (the core's own end); the boss starts nothing meanwhile.

#include "battle/BossAction.h"
#include "stages/stage_e/Boss.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageE {

class BossAction : public Game::BossAction<Boss> {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  /// The core start, then timeMultiple: 0.5 in an expert run, 1 otherwise. Subclasses call it
  /// first, then apply their gate and start their sequence.
  void Act() override;
  /// The core binding of `boss` and `hero`.
  void init() override;

  /// Idle pose, the boss's ActionEnd (only while this action is current), and the boss is no
  /// longer hidden.
  virtual void ActionEnd(bool cancel);
  /// The core end; whatever ends the action (also the chain lock) leaves the boss in reach.
  void End() override;
  /// Whatever ended the action: the rush pose ("Moving") off and the boss in reach (also after
  /// a sequence that hid it again once the action had ended).
  void Clear() override;

  /// "Mode" := mode, then "Step" := 0.
  void BodyMode(int mode);
  /// "Step" := step.
  void BodyStep(int step);
  /// The boss turns left when the hero is at or left of it, otherwise right.
  void FaceHero();
  /// The spot 1.3 to the left or right of the hero that has floor: with `mostNear` the one nearer
  /// to the boss (the right one on a tie), otherwise one at random; the hero's own position when
  /// neither has floor.
  Engine::Vec2 NearHero(bool mostNear);
  /// True when floor (the layer "Floor") lies at the point.
  static bool HasFloor(Engine::Vec3 p);
  /// The rush: to `pos` at the boss's rushSpeed (0.7 of the time when enraged), holding while
  /// chain-locked before and after, then a 0.35 s pause.
  Engine::Routine MoveTo(Engine::Vec2 pos);

 protected:
  /// True while the boss is chain-locked.
  bool Chained() const;
  /// A wait that lasts while the boss is chain-locked; one per action, shared by its routines
  /// (yielded by reference: waits are built before the co_yield, see engine/README.md).
  const Engine::WaitPtr& WaitChain();
  /// The common end of every sequence: idle pose, attackFreeze x timeMultiple, ActionEnd(false).
  Engine::Routine CommonEnd();
  /// The unit vector from the boss to the hero (zero when they stand on one spot).
  Engine::Vec2 ToHero() const;
  /// The boss's body animator, or null.
  Engine::Animator* BodyAnimator() const;

 private:
  Engine::WaitPtr chainWait;
};

}  // namespace Game::StageE
