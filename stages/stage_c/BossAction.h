#pragma once
// The base of the cat's actions: draws only at the stand the action allows, the one end that
// every action ends through, and the helpers their routines share (the chain wait, the floor
// level, copies from the cat's store into the stage's effects).

#include <string>

#include "battle/BossAction.h"
#include "stages/stage_c/Boss.h"

namespace Game::StageC {

class BossAction : public Game::BossAction<Boss> {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  /// The core binding of `boss` (when the hub's boss is a stage-C boss) and `hero`.
  void init() override;
  /// The draw weight at the front when `onFront`, else 0 (and the same for a side stand).
  float GetChance() override;
  /// The boss's ActionEnd (the core's own end: only while this action is current), then camera
  /// mode Normal (ignored once the battle has ended).
  virtual void ActionEnd(bool cancel);

  bool onFront = true;
  bool onSide = true;

 protected:
  /// The action's gate: when `open` is false the action ends at once, cancelled (uncounted, one
  /// idle pause). Returns `open`.
  bool Admit(bool open);
  /// True while the cat is in view (the gate of most actions).
  bool InView() const;
  /// A wait that lasts while the boss is chain-locked.
  Engine::WaitWhile WaitChain() const;
  /// The boss's animator, or null.
  Engine::Animator* Anim() const;
  /// The floor level (0 to 3).
  int FloorLevel() const;
  /// Counts the stage's revives; a routine that captured another count must spawn nothing, the
  /// effects it would spawn into were cleared.
  static int Epoch();
  /// An active copy of the boss store's template `key` under the stage's effects at world `at`;
  /// null without the template, or when a revive came since `epoch`.
  Engine::GameObject* Spawn(const std::string& key, Engine::Vec3 at, int epoch) const;
};

}  // namespace Game::StageC
