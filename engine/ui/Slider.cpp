/*
 * Keeps a value within its range and mirrors it into the fill's anchors; the setters all end in
 * SetValue, which refreshes the fill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetMinValue(float v) {
  minValue_ = v;
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  SetValue(value_);
}

void Slider::SetValue(float v) {
  // The range may be given in reverse.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  // NaN compares false with everything, so it is replaced before clamping.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  value_ = v;
  UpdateFill();
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::UpdateFill() {
  if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0, 0}, {normalizedValue(), 1});
}

}  // namespace Engine
