#pragma once
// A press that turns the button by its curve.

#include "menus/ButtonEffect.h"

namespace Game {

class ButtonEffectRotation : public ButtonEffect {
  ENGINE_COMPONENT(ButtonEffectRotation)

  void MarkOriginal() override;
  /// Turns by the curve at `t`, in degrees.
  void Set(float t) override;

  float multiple = 1;  ///< configuration
  float original = 0;
  Engine::AnimationCurve curveRotation = Engine::AnimationCurve::Constant(0, 1, 0);
};

}  // namespace Game
