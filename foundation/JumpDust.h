#pragma once
// A dust puff: plays its animation and particles once, and goes when the animation says so.

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

class JumpDust : public Engine::Component {
  ENGINE_COMPONENT(JumpDust)

  /// Makes "OnFinish" reachable from the puff's animation.
  void Awake() override;
  /// Sets the animator's speed, fires its trigger "Play" and plays the particles.
  void Start() override;
  /// The animation event at the end of the puff: destroys the object.
  void OnFinish();

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::ParticleSystem> particle;
  float speed = 1;
};
