#pragma once
// The bat dash: the bat lord flies to a corner, summons bats and sends them one after another
// to dash through the hero; each bat that has dashed goes to loiter on the arena's edge.

#include "stages/stage_d/BossAction.h"

namespace Game::StageD {

class AttackA : public BossAction {
  ENGINE_COMPONENT(AttackA)

  void Act() override;

  int count = 0;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageD
