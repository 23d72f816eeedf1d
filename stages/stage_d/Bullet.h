#pragma once
// One of the bat lord's bullets: flies straight on, and hurts the hero it touches without
// stopping (the hero's invulnerability after a hurt keeps it from hurting twice).

#include "engine/core/Core.h"

class FrameAnimate;
namespace Engine {
class Collider2D;
}

namespace Game::StageD {

class Bullet : public Engine::Component {
  ENGINE_COMPONENT(Bullet)

  /// The flight, then the hit test against the hero.
  void Update() override;

  Engine::Handle<FrameAnimate> animate;
  Engine::Vec2 direction;  ///< unit heading
  float speed = 5;         ///< units per second
  Engine::Handle<Engine::Collider2D> box;
};

}  // namespace Game::StageD
