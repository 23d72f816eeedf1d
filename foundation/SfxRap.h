#pragma once
// A sound repeated through the battle hub while its object lives: at once, then every `every`
// seconds of game time plus a random extra.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Game {

class SfxRap : public Engine::Component {
  ENGINE_COMPONENT(SfxRap)

  /// Plays the clip when the timer has run out (the hub plays it; without a hub nothing sounds).
  void Update() override;

  Engine::AudioClipPtr clip;
  float every = 1;      ///< seconds of game time between plays
  float randomMin = 0;  ///< random extra added to each interval, lower bound
  float randomMax = 0;
  float timer = 0;      ///< time left until the next play
};

}  // namespace Game
