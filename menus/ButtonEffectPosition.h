#pragma once
// A press that moves the button by its two curves.

#include "menus/ButtonEffect.h"

namespace Game {

class ButtonEffectPosition : public ButtonEffect {
  ENGINE_COMPONENT(ButtonEffectPosition)

  void MarkOriginal() override;
  /// Offsets the position by the curves at `t`, raised to lerp(1, 1.5, t).
  void Set(float t) override;

  float multiple = 1;  ///< configuration
  Engine::Vec2 original;
  Engine::AnimationCurve curveX = Engine::AnimationCurve::Constant(0, 1, 0);
  Engine::AnimationCurve curveY = Engine::AnimationCurve::Constant(0, 1, 0);
};

}  // namespace Game
