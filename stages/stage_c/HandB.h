#pragma once
// A sweeping paw: turns from its rest angle across the table, testing the hero every frame of the
// sweep, and turns back.

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageC {

class HandB : public Engine::Component {
  ENGINE_COMPONENT(HandB)

  /// Back at the rest angle whenever the paw shows.
  void OnEnable() override;
  /// While sweeping: a hit stops the world for 0.1 s and knocks the hero along knockDir.
  void Update() override;
  /// The sweep over swingTime x `multi` seconds.
  void Swing(float multi);
  /// Back to rest over swingTime x `multi` seconds.
  void Back(float multi);

  float angleA = 0;
  float angleB = 0;
  float swingTime = 0.3f;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::Handle<Engine::Collider2D> box;
  Engine::Vec2 knockDir;
  bool isSwing = false;

 private:
  void Turn(float progress);
};

}  // namespace Game::StageC
