#pragma once
// A bat's shift along the arena's edge between the beam volleys: a short path to a new edge
// fraction; it ends once the action lets the bat hold (a = b).

#include "stages/stage_d/FlyBat.h"

namespace Game::StageD {

class FlyAround : public FlyBat {
  ENGINE_COMPONENT(FlyAround)

  /// True once `a` equals `b`.
  bool ShouldEnd() const override;
  /// b = percent; when it differs from a, a path to the edge at that fraction.
  void Fly(float percent);
  /// Puts the bat on the edge at `percent`.
  void Set(float percent);

  float a = 0;  ///< the edge fraction the bat holds
  float b = 0;  ///< the fraction it flies to
  float t = 0, s = 0, e = 0;
  float circleSpeed = 10;
};

}  // namespace Game::StageD
