#pragma once
// Pushes its object along a direction for a short time, in real time: the push goes on while
// the game is paused or in a hit-stop. A new Knock replaces the running one.

#include <functional>

#include "engine/core/Core.h"

class KnockBack : public Engine::Component {
  ENGINE_COMPONENT(KnockBack)

  /// Starts a push along `direction` (a random one when it is zero) of `force` per frame at most,
  /// for `duration` seconds of real time; a running TimeLag on the object delays it by its
  /// duration. Enables the component.
  void Knock();
  /// One step of the push per frame (not scaled by the frame's length); `callback` when it ends.
  void Update() override;

  Engine::Vec2 direction{0, 0};
  float force = 0.2f;
  float duration = 0.3f;
  /// Share of `force` over the push; empty means the default (1 falling to 0), made at the first push.
  Engine::AnimationCurve curve;
  float s = 0;  ///< start, unscaled time
  float e = 0;  ///< end, unscaled time
  float v = 0;  ///< the step of the current frame
  std::function<void()> callback;  ///< called once when a push ends
};
