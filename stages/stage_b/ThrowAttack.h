#pragma once
// Three groups of seven nails: the first lands on the hero (or as near as the boss can throw),
// the others scatter around it and stay inside the floor. Each nail calls down a lightning strike
// where it lands.

#include "stages/stage_b/BossAction.h"

namespace Game::StageB {

class ThrowAttack : public BossAction {
  ENGINE_COMPONENT(ThrowAttack)

  /// With no groups the action ends at once.
  void Act() override;
  /// One nail from the boss to within `near` of `to`.
  void ThrowBomb(Engine::Vec2 to, float near);
  /// Where group `g` aims: the hero (scattered up to `distance` for g > 0), no farther than
  /// `distance` from the boss, and for g > 0 kept `near` inside the floor.
  Engine::Vec2 Target(int g) const;

  int count = 3;          ///< groups
  int each = 7;           ///< nails per group
  float distance = 5;     ///< how far from the boss a group may land
  float near = 0.35f;     ///< scatter of a group

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageB
