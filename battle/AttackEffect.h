#pragma once
// One burst where a blow landed: waits for its animation to move past the first frame, plays its
// particles, waits, fades and removes itself.

#include "engine/core/Core.h"

class AlphaGroup;
class FrameAnimate;
namespace Engine {
class ParticleSystem;
}

class AttackEffect : public Engine::Component {
  ENGINE_COMPONENT(AttackEffect)

  void Start() override;

  Engine::Handle<AlphaGroup> alpha;
  float delay = 1;    ///< seconds of game time between the particles and the fade
  float fadeout = 1;  ///< seconds of the fade
  Engine::Handle<FrameAnimate> animate;
  Engine::Handle<Engine::ParticleSystem> particle;

 private:
  Engine::Routine Run();
};
