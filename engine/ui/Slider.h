#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that grows from the left.

#include "engine/core/GameObject.h"

namespace Engine {

class RectTransform;

class Slider final : public Component {
  ENGINE_COMPONENT(Slider)

  /// The rectangle stretched over the filled part: its anchors become (0, 0) to (normalizedValue, 1).
  Handle<RectTransform> fillRect;
  bool wholeNumbers = false;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  float value() const { return value_; }
  /// Clamped to the range (and rounded with wholeNumbers); the fill follows at once.
  void SetValue(float v);
  /// The value as a fraction of the range, 0 when the range is empty.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override { UpdateFill(); }

 private:
  void UpdateFill();
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace Engine
