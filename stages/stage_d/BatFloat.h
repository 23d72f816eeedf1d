#pragma once
// The bat lord's hover: bobs its object up and down along a curve, one period every flyDur
// seconds of game time.

#include "engine/core/Core.h"

namespace Game::StageD {

class BatFloat : public Engine::Component {
  ENGINE_COMPONENT(BatFloat)

  /// The bob starts now.
  void Awake() override;
  /// The local position: up x curveY(phase) x flyY.
  void Update() override;

  float flyY = 0.3f;   ///< height of the bob
  float flyDur = 5;    ///< period, seconds
  Engine::AnimationCurve curveY{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  float s = 0;  ///< start time
  float t = 0;  ///< phase 0..1
};

}  // namespace Game::StageD
