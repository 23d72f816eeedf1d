#pragma once
// A thrown nail: it flies in an arc from the boss to its target, spinning, and where it lands a
// lightning strike comes down; while the strike's animation holds its hit window open it hurts
// the hero once.

#include "engine/core/Core.h"
#include "engine/core/Curve.h"

namespace Engine {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageB {

class ThrowNail : public Engine::Component {
  ENGINE_COMPONENT(ThrowNail)

  /// The flight, the lightning, then the nail goes.
  void Start() override;
  /// The hit test while the window is open: one hit, then the window closes.
  void Update() override;

  Engine::Handle<Engine::Transform> jumper;  ///< carries the nail's height and spin
  Engine::Handle<Engine::SpriteRenderer> nail;
  Engine::Handle<Engine::Collider2D> area;
  Engine::Vec2 throwStart, throwFinal;
  float throwTime = 1;
  float jumpHeight = 3;
  Engine::AnimationCurve jumpCurve;  ///< height over the flight fraction
  float t = 0, s = 0, e = 0;         ///< flight fraction, start and end time
  Engine::Handle<Engine::GameObject> effectGo;  ///< the lightning, inactive until the nail lands
  Engine::Handle<Engine::Animator> effectAnime;
  float remain = 0.7f;
  bool enableHit = false;  ///< the hit window is open

  static constexpr float kLightning[3] = {0.7f, 1, 0.7f};  ///< the three lightning steps, seconds

 private:
  Engine::Routine Life();
};

}  // namespace Game::StageB
