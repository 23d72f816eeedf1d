#pragma once
// The base of every stage's boss: the link to the HUD's boss bar, the enraged state below a
// share of the hit points, the souls paid out as hit points go, and the action scheduler.
//
// The scheduler keeps the registered actions, refills a queue by weighted random draws, and runs
// one action at a time with an idle pause after each. A stage boss registers its actions with
// AddAction in its Start, before calling Boss::Start.

#include <vector>

#include "battle/EnemyAction.h"
#include "battle/Role.h"
#include "foundation/Extensions.h"

class AlphaGroup;
class BossHp;

namespace Game {

class Boss : public Role {
  ENGINE_ABSTRACT_COMPONENT(Boss)

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of Role ----
  /// Binds the boss bar, takes the boss's souls from GameData, calls init() on every action
  /// component, sorts the actions by priority and waits 1 s before the first action.
  void Start() override;
  /// The floor test, then the scheduler (only in Play).
  void Update() override;
  /// Stops every routine of the current action and of one whose sequence outlived its end, marks
  /// the boss dead, the battle is won, ends the action.
  void Dead() override;
  /// Adds a TimeLag on demand; its end sets the boss animator's speed back to 1.
  TimeLag* GetLag() override;
  TimeLag* Lag(float duration, float percent) override;

  // ---- the boss's own virtual operations ----
  /// Whether taps and the attack button may attack the boss now; the base always may.
  virtual bool CouldAttack() const { return true; }
  /// The point the attack button aims at: the centre of the box's bounds.
  virtual Engine::Vec2 AttackPosition() const;
  /// The forced action in `insert`, else the head of the queue (refilled when empty); none while
  /// the hero is dead.
  virtual EnemyAction* NextAction();
  /// Ends the current action; a non-cancelled end counts in actCount. Starts the idle pause. An
  /// action whose sequence still runs (ended from outside) is kept in `outlived` until it stops.
  virtual void ActionEnd(bool cancel);
  /// Lowers the hit points (never below 0), updates `crazy`, pays out due souls in batches of 6
  /// or more; true when the boss died.
  virtual bool Damage(int point);
  /// Called by the revive; the base does nothing.
  virtual void BackToStartPoint() {}

  /// Gets (or adds) the action component T on the boss's object, registers and disables it.
  template <class T>
  T* AddAction() {
    T* a = Extensions::GetOrAdd<T>(gameObject());
    actions.push_back(a);
    a->SetEnabled(false);
    return a;
  }

  // ---- fields ----
  Engine::Handle<BossHp> bossHp;  ///< the HUD's boss bar: current and max are the boss's hit points
  Engine::Handle<AlphaGroup> alpha;
  Engine::Handle<Engine::Animator> animator;
  float timer = 0;     ///< idle countdown in seconds of game time
  float idle = 0.3f;   ///< idle pause after every action
  std::vector<Engine::Handle<EnemyAction>> actions;
  std::vector<Engine::Handle<EnemyAction>> queue;
  int actCount = 0;    ///< actions ended without cancel
  Engine::Handle<EnemyAction> action;  ///< the action running now
  Engine::Handle<EnemyAction> insert;  ///< forced to run next
  bool crazy = false;    ///< enraged: the hit-point share is below crazyHp
  float crazyHp = 0.3f;
  int soul = 1;          ///< souls paid out over the whole bar; replaced at start
  int dropped = 0;       ///< souls paid out so far
  float dropPerHp = 0;   ///< souls per hit point
  bool zoomWhenHit = true;  ///< the camera closes in on the hero at each combo step
  /// An ended action whose sequence runs on; no action is picked until it stops.
  Engine::Handle<EnemyAction> outlived;
  float outlivedFor = 0;  ///< seconds of unchained play the scheduler has waited for it
  /// Seconds of play after which an outlived sequence is stopped (it should have run out by then).
  static constexpr float kOutlivedLimit = 20;

 protected:
  /// One refill of the queue: up to 10 weighted draws (see NextAction).
  void Refill();
  /// Clears an outlived action once its sequence has stopped.
  void Settle();
  /// Stops every routine of `a` and clears it.
  static void Halt(EnemyAction* a);
};

}  // namespace Game
