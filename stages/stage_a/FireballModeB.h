#pragma once
// Fireball pattern B: a triangle of balls (two opposed triangles when the boss is enraged) that
// spins and spreads out around where it was made, then fades.

#include <array>

#include "stages/stage_a/FireballAttackMode.h"

namespace Game::StageA {

class FireballModeB : public FireballAttackMode {
  ENGINE_COMPONENT(FireballModeB)

  /// Makes and launches the ring.
  void Start() override;
  /// Turns and spreads the six slots; fades the balls after `life`, goes after the fade.
  void ModeUpdate(float speed) override;

  std::array<Engine::Handle<Fireball>, 6> fireballs;
  float spread = 3;   ///< outward speed factor
  float rotate = 15;  ///< turning speed factor
  float life = 3;     ///< seconds of flight before the fade
  float fadeout = 1;
  std::array<float, 6> angle{30, 150, 270, 90, 210, 330};  ///< degrees of each slot
  std::array<float, 6> length{3, 3, 3, 4, 4, 4};           ///< distance of each slot

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageA
