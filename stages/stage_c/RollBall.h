#pragma once
// A small ball of a volley: thrown from behind the table, it hops over it, bounces, and rolls on
// down the arena, hitting the hero on its way, until it falls off the floor's edge.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/CatBall.h"

namespace Game::StageC {

class RollBall : public CatBall {
  ENGINE_COMPONENT(RollBall)

  void Update() override;
  /// Behind the table, then the hop after a random delay of up to 0.5 s; it will roll along `dir`.
  void ThrowBall(Engine::Vec2 dir);
  /// The hop over the table; at its end the bounce and the roll.
  void ThrowGo();
  /// One slow bounce of the picture.
  void Bounce();

  Engine::Handle<Engine::Collider2D> bottom;
  float rollSpeed = 4;
  float rollSide = 7;
  Engine::Vec2 direction;
  bool isRolling = false;
  Engine::Handle<Engine::Collider2D> floor;  ///< the surface the ball rolls on
  bool isFalling = false;
  float veocity = 0;  ///< fall speed, units per second
  Engine::Handle<Engine::GameObject> rollingBall;
  Engine::AudioClipPtr audioBounce;
};

}  // namespace Game::StageC
