#pragma once
// A wind streak looping across a stage, with a wind sound heard only while the battle is in play.

#include "engine/core/Core.h"

namespace Engine {
class AudioSource;
}

class FlyCloud : public Engine::Component {
  ENGINE_COMPONENT(FlyCloud)

  void Update() override;
  /// Shows the streak and lets it move; the argument is not used.
  void Play(bool v);
  /// Hides the streak and stops it; the argument is not used.
  void Stop(bool v);

  Engine::Handle<Engine::Transform> mover;
  Engine::Vec3 a, b;     ///< ends of the streak's path
  float loopTime = 0.3f;  ///< seconds of game time from a to b
  Engine::Handle<Engine::AudioSource> windSound;
  bool isWind = true;
};
