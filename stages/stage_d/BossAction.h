#pragma once
// The base of the bat lord's actions: straight and curved flights, summoning bats, sending bats
// to the arena's edge, and the one end operation every stage-D action ends through.
//
// Each action's Act starts its sequence as a routine of its own that is not recorded in coAct:
// ending the action from outside (the chain lock) does not stop it. So every sequence checks its
// handles after each wait, and a late end from a sequence whose action was already ended changes
// nothing.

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
  /// The core end; bats this run left in a behaviour that never ends by itself are stopped, and
  /// the run count moves on.
  void End() override;

  /// The boss's ActionEnd, only while this action is the boss's current one.
  void ActionEnd(bool cancel);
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
  /// otherwise it loiters (only while this action is the boss's current one). The bats become
  /// harmless.
  void FlyEdge(const std::vector<Engine::Handle<Bat>>& list, bool stay);
  /// The end of a sequence: a wait while chained, the idle pose, attackFreeze, then ActionEnd.
  Engine::Routine Rest();
  /// Every live bat of the boss, in order of summoning.
  std::vector<Engine::Handle<Bat>> AllBats() const;
  /// Up to `need` distinct bats in random order, drawn once.
  std::vector<Engine::Handle<Bat>> PickBats(int need) const;
  /// Remembers a bat this run commands, so that the end of the run can stop it.
  void Command(Bat* bat);

  /// Runs ended so far; a run that captured another number is over.
  int Runs() const { return runs; }
  /// True while the run numbered `run` is the boss's current action.
  bool IsCurrent(int run) const;

 protected:
  /// A wait that lasts while the boss is chain-locked.
  Engine::WaitWhile WaitChain() const;
  /// A wait until no bat is in a flight (or the run numbered `run` was ended from outside).
  Engine::WaitUntil WaitBatsIdle(int run) const;

 private:
  int runs = 0;
  std::vector<Engine::Handle<Bat>> commanded;
};

}  // namespace Game::StageD
