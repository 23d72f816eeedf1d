#pragma once
// The shock ring of a hammer slam: its own animation's hit frame hurts the hero inside its area
// (harder after a big slam); the ring goes after `duration`.

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageB {

class HammerRing : public Engine::Component {
  ENGINE_COMPONENT(HammerRing)

  /// Registers the ring's animation event.
  void Awake() override;
  /// Waits `duration`, switches the area off and removes the ring.
  void Start() override;
  /// The ring's hit frame (its own animation): one test of the area against the hero.
  void OnHammerHit();

  Engine::Handle<Engine::Collider2D> area;
  float duration = 0.5f;

 private:
  Engine::Routine Life();
};

}  // namespace Game::StageB
