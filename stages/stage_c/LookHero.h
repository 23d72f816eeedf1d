#pragma once
// Moves an eyeball node toward the hero with critically damped smoothing; back to the centre
// while there is no hero.

#include "engine/core/Core.h"

namespace Game::StageC {

class LookHero : public Engine::Component {
  ENGINE_COMPONENT(LookHero)

  void Update() override;
  /// The offset of the eyeballs for a look at `point`: the unit vector toward it.
  virtual Engine::Vec2 Look(Engine::Vec2 point);

  Engine::Handle<Engine::Transform> eyeBalls;
  Engine::Vec2 lookTarget, lookCurrent, lookVelocity;
  float smoothTime = 0.35f;
};

}  // namespace Game::StageC
