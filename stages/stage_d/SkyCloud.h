#pragma once
// One drifting cloud: it breathes (widens while it flattens, and back) and bobs once per cycle
// while it drifts sideways.

#include "engine/core/Core.h"

namespace Game::StageD {

class SkyCloud : public Engine::Component {
  ENGINE_COMPONENT(SkyCloud)

  void Awake() override { Setup(); }
  /// The breathing, the bob and the drift.
  void Update() override;
  /// The breathing's extremes from the current scale, a bob amplitude, a period and a phase.
  void Setup();
  /// The scale at breathing fraction t.
  void Set(float t);

  float scaleMulti = 1.2f;
  float xa = 1, xb = 1, ya = 1, yb = 1;
  float secA = 3, secB = 6;
  float t = 0, s = 0, e = 0;
  float every = 1;
  float speed = 0;      ///< drift, units per second
  float floatMax = 0.3f;
  float floatRange = 0;
  float floatY = 0;
};

}  // namespace Game::StageD
