#pragma once
// The boss howls and rings itself with bombs: a cross of four, the four corners, or (rarely, more
// often when enraged) all eight.

#include <array>

#include "stages/stage_a/ExplosionAttack.h"

namespace Game::StageA {

class NearExplosion : public ExplosionAttack {
  ENGINE_COMPONENT(NearExplosion)

  /// Picks the figures, then howls, sets the bombs and waits out their countdown.
  void Act() override;

  /// Which figures a pair of draws selects: both when `first` < the chance of both (crazyAB
  /// when enraged, else normalAB), otherwise the cross when `second` < 0.5, else the corners.
  struct Figures {
    bool cross = false;
    bool corners = false;
  };
  Figures Choose(float first, float second) const;
  /// Choose with uniform draws; the second draw is made only when the first does not pick both.
  Figures Draw() const;

  float normalAB = 0.1f;  ///< chance of both figures
  float crazyAB = 0.3f;   ///< the same, enraged
  /// Offsets from the boss: 0..3 the cross, 4..7 the corners, both centred 0.75 above the boss.
  std::array<Engine::Vec2, 8> place{{{-3, 0.75f}, {3, 0.75f}, {0, 3.15f}, {0, -1.65f},
                                     {-3, 3.15f}, {3, 3.15f}, {-3, -1.65f}, {3, -1.65f}}};

 private:
  Engine::Routine Run(Figures figures);
};

}  // namespace Game::StageA
