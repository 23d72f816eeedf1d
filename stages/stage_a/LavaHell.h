#pragma once
// A self-running fire field placed in a scene or template: after `delay` the fire starts, burns
// for `duration` once its flames are up, then dies down and the field switches itself off.

#include "engine/core/Core.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class ParticleSystem;
}  // namespace Engine

namespace Game::StageA {

class LavaHell : public Engine::Component {
  ENGINE_COMPONENT(LavaHell)

  /// Starts the field's sequence.
  void Start() override;
  /// The burn while `box` is enabled.
  void Update() override;
  /// The warning marker (bool "Visible").
  void Show(bool v);

  Engine::Handle<Engine::ParticleSystem> particle;      ///< the fire
  Engine::Handle<Engine::ParticleSystem> particleFire;  ///< flames counted before the burn
  float delay = 1;
  float duration = 5;
  Engine::Handle<Engine::Animator> indicator;
  Engine::Handle<Engine::BoxCollider2D> box;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageA
