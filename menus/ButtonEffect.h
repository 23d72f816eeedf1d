#pragma once
// The press animation of a menu button: a press plays the curve forward from its start, a held
// press stays at the end, a release first reaches the end and then plays back, and leaving the
// button plays back at once. The kinds move, turn or scale the button by the effect's value.

#include "engine/core/Core.h"
#include "engine/core/Curve.h"
#include "engine/ui/EventSystem.h"

namespace Game {

class ButtonEffect : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
  ENGINE_ABSTRACT_COMPONENT(ButtonEffect)

 public:
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  virtual void OnPointerExit(Engine::PointerEventData& data);
  /// Keeps the original pose and applies the effect at 0.
  void Start() override;
  /// Moves along the curve and applies a changed value.
  void Update() override;
  virtual void MarkOriginal() = 0;
  virtual void Set(float t) = 0;

  /// c raised to `power`, as the kinds apply their curves: an exact 0 stays 0, and a result that
  /// is not a number (a negative value to a fractional power) is 0.
  static float Raise(float c, float power);

  float t = 0;
  bool isPress = false;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 0.25f, 1);
  float sec = 0;
  float dir = 0;
  float last = 0;
  float s = 0, e = 0;  ///< times of the curve's first and last key
};

}  // namespace Game
