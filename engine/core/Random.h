#pragma once
// The one random source of the game. Every draw goes through here so a seed replays a battle.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Random {
 public:
  /// Restarts the sequence from a seed.
  static void InitState(std::uint64_t seed);
  /// Integer in [min, max): max excluded; min when max <= min.
  static int Range(int min, int max);
  /// Float in the closed range [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float value();
  static Vec2 insideUnitCircle();
  static Vec3 insideUnitSphere();
  static Vec2 onUnitCircle();
};

}  // namespace Engine
