#pragma once
// The life cycle of one boss action: a disabled component on the boss's object that the boss's
// scheduler enables, checks, acts and ends.
//
// An action can be ended from outside at any moment (the chain lock, a revive, the boss's death).
// The rules every stage gets from here:
//   - an action's own end (EndTurn) ends the boss's action only while this action is the current
//     one, so a late end never ends a newer action;
//   - a sequence started with StartSequence that outlives an outside end holds the scheduler until it has
//     run out (it waits out a chain lock), so two sequences never run at once;
//   - whatever ends a run (its own end, an outside end, the death) calls Clear once nothing of the
//     run is left running, which switches off what it left hurting, moving or sounding;
//   - a wait on an animation event, a flag or another object is WaitAtMost, which gives up.

#include <functional>
#include <string>

#include "battle/RoleAction.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Engine {
class Collider2D;
}  // namespace Engine

namespace Game {

class Boss;
class Role;

namespace MyHero {
class Hero;
}  // namespace MyHero

class EnemyAction : public RoleAction {
  ENGINE_COMPONENT(EnemyAction)

  /// RoleAction::Act, then not ready until End. Subclasses call it first, then start their routine.
  void Act() override;
  /// Called once for every action component when the boss starts; stage bases bind here.
  virtual void init() {}
  /// The action's weight in the scheduler's draw.
  virtual float GetChance() { return chance; }
  /// Runs every frame while the action is current (enabled); empty in the base.
  void Update() override {}
  /// Stops the routine in coAct, makes the action ready again and closes the run.
  virtual void End();
  /// Asked by the scheduler before Act; false ends the turn at once.
  virtual bool Check() { return isReady; }
  /// Switches off what the run left hurting, moving or sounding (hit areas, loops, motion flags).
  /// The boss calls it when a run is over and its sequence no longer runs; empty in the base.
  virtual void Clear() {}

  /// Starts `sequence` as the run's sequence (coRun). An outside end does not stop it: it runs on
  /// to its own end, and the boss starts nothing new meanwhile.
  void StartSequence(Engine::Routine sequence);
  /// The action's own end: the boss's ActionEnd(cancel), only while this action is the boss's
  /// current one. True when it ended the action.
  bool EndTurn(bool cancel);
  /// True while this action is the boss's current one.
  bool IsCurrent() const;
  /// True while the run numbered `run` (a value of Runs taken during it) is the boss's current action.
  bool IsCurrent(int run) const;
  /// Runs ended so far; a run that captured another number is over.
  int Runs() const { return runs; }
  /// The boss whose action this is (the boss component on the same object), or null.
  Boss* Owner() const;

  /// Seconds a bounded wait lasts at most.
  static constexpr float kWaitLimit = 4;
  /// A wait until `done` that gives up after `seconds` of game time, with a warning that names
  /// `what`: no wait on an animation event, a flag or another object lasts for ever.
  static Engine::WaitUntil WaitAtMost(std::string what, std::function<bool()> done, float seconds = kWaitLimit);

  /// The hero struck by `area` on behalf of `attacker` (null for a hazard of the arena): when it
  /// hits, the Blow. True when the hero was hit.
  static bool Strike(MyHero::Hero* hero, Role* attacker, Engine::Collider2D* area, float lagPercent,
                     Engine::Vec2 direction, float force, float angle = 0);
  /// What follows a hit the hero took: the hit-stop at `lagPercent` for 0.1 s, then a push of
  /// `force` along `direction` turned by `angle` degrees (the hero pushes nowhere along zero).
  static void Blow(MyHero::Hero* hero, float lagPercent, Engine::Vec2 direction, float force, float angle = 0);
  /// The unit vector from `from` to the hero: the push away from a blow's source (zero without a
  /// hero or on its very spot).
  static Engine::Vec2 Away(const MyHero::Hero* hero, Engine::Vec2 from);

  int priority = 0;     ///< sort key, highest first
  float chance = 0.5f;  ///< draw weight
  bool isReady = true;
  Engine::RoutineHandle coAct;  ///< the routine that End stops
  Engine::RoutineHandle coRun;  ///< the sequence started with StartSequence

 private:
  int runs = 0;
};

}  // namespace Game
