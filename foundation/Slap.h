#pragma once
// One short push of its own object in a direction and back to the origin; the battle camera's
// answer to a landed blow.

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"

class Slap : public Engine::Component {
  ENGINE_COMPONENT(Slap)

  /// Pushes out along `direction` (spread by up to `random` degrees) and back over `duration`
  /// seconds of game time; ends at (0, 0, 0). Overlapping calls each run to their end.
  void Call();

  Engine::Vec2 direction{0, 0};  ///< main direction of the push
  float force = 1;               ///< length scale of the push
  float random = 0;              ///< spread of the push angle, degrees either way
  float duration = 0.15f;        ///< seconds of game time from start to return
  /// Share of the push over normalised time: out to full and back to 0.
  Engine::AnimationCurve curve{{0, 0, 0, 3}, {0.5f, 1, 0, 0}, {1, 0, -3, 0}};
};
