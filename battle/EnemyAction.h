#pragma once
// The life cycle of one boss action: a disabled component on the boss's object that the boss's
// scheduler enables, checks, acts and ends.

#include "battle/RoleAction.h"

namespace Game {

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
  /// Stops the routine in coAct and makes the action ready again.
  virtual void End();
  /// Asked by the scheduler before Act; false ends the turn at once.
  virtual bool Check() { return isReady; }

  int priority = 0;     ///< sort key, highest first
  float chance = 0.5f;  ///< draw weight
  bool isReady = true;
  Engine::RoutineHandle coAct;  ///< the routine that End stops
};

}  // namespace Game
