#pragma once
// The common part of the balls the cat throws (one template, "Ball", carries both kinds; a throw
// enables the one it needs): the picture that hops, the hit box and the hit on the hero.

#include "engine/core/Core.h"

class AlphaGroup;
namespace Engine {
class Collider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageC {

class CatBall : public Engine::Component {
  ENGINE_COMPONENT(CatBall)

  /// The hero's hit against `box`; a hit stops the world for 0.1 s and knocks the hero away from
  /// the ball. True when it landed.
  bool HitHero();

  Engine::Handle<::AlphaGroup> alpha;
  Engine::Handle<Engine::Transform> mover;  ///< the picture node lifted during hops
  Engine::Handle<Engine::SpriteRenderer> sprite;
  float jump = 1;
  Engine::AnimationCurve bounce{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  Engine::Handle<Engine::Collider2D> box;
  bool couldAttack = false;  ///< the attack button may aim at this ball
  float fallSpeed = 1;
  Engine::Vec2 a, b;  ///< start and end of the current flight
};

}  // namespace Game::StageC
