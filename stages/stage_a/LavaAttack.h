#pragma once
// The lava pit: each time the boss's hit points have fallen to one of four thresholds, the boss
// jumps to a stand point and breaks the floor open into a burning pit; at other times the action
// ends at once, cancelled. The boss queues it first after every hit it survives.

#include <array>
#include <vector>

#include "stages/stage_a/BossAction.h"

namespace Game::StageA {

class LavaHole;

class LavaAttack : public BossAction {
  ENGINE_COMPONENT(LavaAttack)

  /// Opens a pit when the next threshold has been reached, else ends at once, cancelled.
  void Act() override;
  /// No threshold answered yet.
  void init() override;
  /// A copy of the pit under the stage's effects at the side's place ((-4, 0), (0, 0), (4, 0)).
  LavaHole* BurnUp(RoleAction::Horizontal where);
  /// The boss's hit points as a share of their maximum, 0..1 (1 without a bar).
  float HpFraction() const;

  Engine::Handle<Engine::GameObject> prefab;  ///< the pit
  std::array<float, 4> trigger{0.7f, 0.5f, 0.3f, 0.15f};  ///< hit-point shares that open a pit
  std::vector<bool> done;  ///< thresholds already answered
  int index = 0;           ///< the next threshold

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageA
