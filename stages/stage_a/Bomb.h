#pragma once
// A countdown bomb: it appears, counts down once its appear animation has finished, and blasts;
// the blast frame of its animation tests the hit and its last frame removes it.

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Engine {
class Animator;
class Collider2D;
class ParticleSystem;
}  // namespace Engine

namespace Game::StageA {

class Bomb : public Engine::Component {
  ENGINE_COMPONENT(Bomb)

  /// Registers the bomb animation's events.
  void Awake() override;
  /// The countdown, once appeared and until the blast.
  void Update() override;

  /// Starts the blast (animator trigger "Boom"), once.
  void Boooom();

  // ---- animation events ----
  void OnAppeared();
  /// The blast frame: hurts the hero inside `box`; the heat shows either way.
  void OnBang();
  /// The last frame: the bomb goes.
  void OnFinish();
  void ParticleHoleOn();
  void ParticleHoleOff();
  void ParticleRaysOn();
  void ParticleRaysOff();
  void ParticleSparkOn();
  void ParticleSparkOff();

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::Collider2D> box;  ///< blast area
  Engine::Handle<Engine::ParticleSystem> particleHole, particleRays, particleSpark;
  Engine::Handle<Engine::ParticleSystem> heatBall;  ///< glow while the fuse burns
  Engine::Handle<Engine::ParticleSystem> heatBoom;  ///< the blast's heat
  float countdown = 2.5f;  ///< seconds left until the blast
  bool appear = false;     ///< the appear animation has finished
  bool hasBoom = false;    ///< the blast has started
  Engine::AudioClipPtr sfxBoom;
};

}  // namespace Game::StageA
