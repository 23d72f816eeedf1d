#pragma once
// A bat's flight to a place on the arena's edge. With `stay` it ends there; without, it keeps
// loitering around the place on short fresh paths until it is given another behaviour.

#include "stages/stage_d/FlyBat.h"

namespace Game::StageD {

class FlyEdge : public FlyBat {
  ENGINE_COMPONENT(FlyEdge)

  /// The base step; a loitering bat whose path ended gets a new one around its place.
  void Update() override;
  /// Never while loitering; with `stay` the base test, or the bat within 0.1 of its place.
  bool ShouldEnd() const override;
  /// A path to the edge at `percent` (clamped to 0..1); the flight counts as under way again.
  void Fly(float percent);

  float t = 0;           ///< edge fraction
  Engine::Vec2 point;    ///< the place on the edge
  bool stay = false;
};

}  // namespace Game::StageD
