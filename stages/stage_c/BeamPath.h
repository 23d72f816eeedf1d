#pragma once
// One prepared pair of beam tracks, lying on the floor, with the sweep's time, pace and the
// explosions along it.

#include "engine/core/Core.h"

namespace Engine {
class BezierSpline;
}

namespace Game::StageC {

class BeamPath : public Engine::Component {
  ENGINE_COMPONENT(BeamPath)

  /// Progress along the tracks at normalised time `t` of the sweep.
  float GetPercentage(float t) const { return curve.Evaluate(t); }

  Engine::Handle<Engine::BezierSpline> left, right;
  float duration = 1;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  int bomb = 8;  ///< explosion pairs per sweep
  float scaleA = 1, scaleB = 1;
};

}  // namespace Game::StageC
