#pragma once
// The stars of a dodge: a particle burst that winds down after `duartion` seconds of game time and
// removes itself once its last particle has died.

#include "engine/core/Core.h"

namespace Engine {
class ParticleSystem;
}

class DodgeStars : public Engine::Component {
  ENGINE_COMPONENT(DodgeStars)

  void Start() override;
  void Update() override;

  Engine::Handle<Engine::ParticleSystem> particle;
  float duartion = 1;  ///< seconds of game time until the burst winds down
};
