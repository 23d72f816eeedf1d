#pragma once
// Bombs on the hero: five salvos that follow a hero who teleports away, or in expert mode
// sometimes a three-second bomb rain.

#include "stages/stage_a/ExplosionAttack.h"

namespace Game::StageA {

class WideExplosion : public ExplosionAttack {
  ENGINE_COMPONENT(WideExplosion)

  /// The rain with the chance 0.35 in expert mode, otherwise the salvos.
  void Act() override;
  /// Ends the action (an animation event; no code calls it).
  void Stop();
  /// One salvo of numberEach bombs around the hero; nothing while the boss is chained.
  void FrameB();

  int attackTimes = 5;      ///< salvos per action
  float everySecs = 0.5f;   ///< longest gap between salvos, seconds
  int numberEach = 5;       ///< bombs per salvo
  float attackNear = 1;     ///< scatter radius around the hero

 private:
  Engine::Routine RunModeB();
  Engine::Routine RunModeC();
};

}  // namespace Game::StageA
