#pragma once
// A press that scales the button by its two curves.

#include "menus/ButtonEffect.h"

namespace Game {

class ButtonEffectScale : public ButtonEffect {
  ENGINE_COMPONENT(ButtonEffectScale)

  void MarkOriginal() override;
  /// Scales by the curves at `t`, raised to lerp(1, 2.2, t).
  void Set(float t) override;

  Engine::Vec2 original{1, 1};
  float multiple = 1;  ///< configuration
  Engine::AnimationCurve curveWidth = Engine::AnimationCurve::Constant(0, 1, 1);
  Engine::AnimationCurve curveHeight = Engine::AnimationCurve::Constant(0, 1, 1);
};

}  // namespace Game
