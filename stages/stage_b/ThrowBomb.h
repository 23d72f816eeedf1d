#pragma once
// A spinning bomb thrown in an arc from `throwStart` to `throwFinal`. It stays where it lands.

#include "engine/core/Core.h"
#include "engine/core/Curve.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageB {

class ThrowBomb : public Engine::Component {
  ENGINE_COMPONENT(ThrowBomb)

  /// The flight starts; the bomb takes a random turn.
  void Start() override;
  /// The flight: along the line, up the jump curve, the bomb turning by the rotate curve.
  void Update() override;

  Engine::Handle<Engine::Transform> jumper;
  Engine::Handle<Engine::SpriteRenderer> bomb;
  Engine::Vec2 throwStart, throwFinal;
  float throwTime = 1;
  float rotateSpeed = 720;      ///< degrees per second at rotate curve 1
  bool rotateClockwise = true;
  Engine::AnimationCurve rotateCurve;
  float jumpHeight = 3;
  Engine::AnimationCurve jumpCurve;
  float t = 0, s = 0, e = 0;
};

}  // namespace Game::StageB
