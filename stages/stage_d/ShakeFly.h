#pragma once
// A new bat's hover jitter: its sprite drifts between random points near the bat's centre. Once
// the bat has been given its first behaviour (freeze) the sprite returns to the centre and the
// jitter stops for good.

#include "engine/core/Core.h"

namespace Game::StageD {

class Bat;

class ShakeFly : public Engine::Component {
  ENGINE_COMPONENT(ShakeFly)

  /// One step of the drift, while the bat is enabled.
  void Update() override;

  Engine::Handle<Bat> bat;
  float radius = 1;
  Engine::Vec2 last, next;  ///< local positions of the current move
  float s = 0, e = 0;       ///< start and end of the current move
  bool freeze = false;
};

}  // namespace Game::StageD
