#pragma once
// The base of the bat lord's actions: straight and curved flights, summoning bats, sending bats
// to the arena's edge, and the one end operation every stage-D action ends through.
//
// Each action's Act starts its sequence with StartSequence: ending the action from outside (the chain
// lock) does not stop it, it waits out the lock and finishes, and the bats it commanded keep
// flying. Its late end changes nothing (the core's own end).

#include <vector>

#include "battle/BossAction.h"
#include "stages/stage_d/Boss.h"

namespace Engine {
class BezierSpline;
}

namespace Game::StageD {

class Bat;

class BossAction : public Game::BossAction<Boss> {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  /// The core binding; `boss` is the hub's boss when it is a stage-D one.
  void init() override;

  /// The boss's ActionEnd, only while this action is the boss's current one (the core's own end).
  void ActionEnd(bool cancel);
  /// Whatever ended the action: the flying and summoning poses off, the facing free again. The
  /// bats keep what they were told.
  void Clear() override;
  /// Faces left for x below 0, right otherwise.
  void Face(float x);
  /// Straight flight to `point` at the boss's flySpeed; ends at once when already there.
  Engine::Routine Fly(Engine::Vec2 point);
  /// Flight along `spline` over `sec` seconds, its fraction going from a to b (b to a when
  /// reversed); the boss turns to its motion unless isFixFace.
  Engine::Routine Fly(Engine::Handle<Engine::BezierSpline> spline, float sec, bool reverse, float a, float b);
  /// Summons bats until `need` live bats exist: the squeaks and pose, 0.8 s, then one bat every
  /// 0.25 s around the boss. Ends at once when there are enough.
  Engine::Routine CallBats(int need);
  /// Sends each bat to a random place on the edge; with `stay` it ends its flight there,
  /// otherwise it loiters. The bats become harmless.
  void FlyEdge(const std::vector<Engine::Handle<Bat>>& list, bool stay);
  /// The end of a sequence: a wait while chained, the idle pose, attackFreeze, then ActionEnd.
  Engine::Routine Rest();
  /// Every live bat of the boss, in order of summoning.
  std::vector<Engine::Handle<Bat>> AllBats() const;
  /// Up to `need` distinct bats in random order, drawn once.
  std::vector<Engine::Handle<Bat>> PickBats(int need) const;
 protected:
  /// A wait that lasts while the boss is chain-locked.
  Engine::WaitWhile WaitChain() const;
  /// A wait until no bat is in a flight (a bounded one).
  Engine::WaitUntil WaitBatsIdle() const;
  /// True when every bat of `list` has finished its dash or can no longer finish it (the bat,
  /// its dash or its target gone, or the bat given another flight); those whose dash is over
  /// are sent to the edge to loiter.
  static bool DashesDone(const std::vector<Engine::Handle<Bat>>& list);
};

}  // namespace Game::StageD
