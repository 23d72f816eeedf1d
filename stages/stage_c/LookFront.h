#pragma once
// The front face's look: the eyeballs shift sideways toward the hero's side of the arena and down
// while the hero is near.

#include "stages/stage_c/LookHero.h"

namespace Game::StageC {

class LookFront : public LookHero {
  ENGINE_COMPONENT(LookFront)

  Engine::Vec2 Look(Engine::Vec2 point) override;

  float x0 = -0.12f, x1 = 0.12f;  ///< sideways offset toward the left and the right
  float y0 = 0, y1 = -0.08f;      ///< level, and looking down
  float rangeWidth = 20;          ///< horizontal distance of the full sideways offset
  float h0 = 12, h1 = 20;         ///< vertical distances between which the look comes back up
  float near = 0, far = 20, max = 1;
};

}  // namespace Game::StageC
