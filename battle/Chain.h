#pragma once
// The chain of the chain-lock skill: after a delay it shoots out of its gate to its full length
// (the mask's horizontal scale).

#include "engine/core/Core.h"

namespace Engine {
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;
}  // namespace Engine

class Chain : public Engine::Component {
  ENGINE_COMPONENT(Chain)

  void Start() override;

  Engine::Handle<Engine::SpriteMask> mask;  ///< its horizontal scale is the chain's length
  Engine::Handle<Engine::Transform> handle;  ///< moved along the chain
  Engine::Handle<Engine::SpriteRenderer> head, middle, tail;
  Engine::Handle<Engine::ParticleSystem> gateStart, gateEnd;
  float delay = 0;        ///< seconds of game time before it shoots
  float duration = 0.3f;  ///< seconds of the shot
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);  ///< may overshoot

 private:
  Engine::Routine Run();
};
