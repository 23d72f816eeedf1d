#pragma once
// The cat ducks below the table and comes back up at the resting point of the floor level. Only
// the boss's stand check (after every floor smash) inserts it; it ends cancelled, so it never
// counts as one of the cat's actions.

#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class HideMoment : public BossAction {
  ENGINE_COMPONENT(HideMoment)

  /// Refused (cancelled) while the cat is already hidden; otherwise the sequence runs.
  void Act() override;

  float restTime = 1;  ///< seconds out of view

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageC
