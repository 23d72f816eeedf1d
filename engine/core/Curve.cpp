/*
 * Evaluates keyframe curves, as cubic Hermite pieces between neighbouring keys, and a set of fixed
 * easing formulas. The constructor and AddKey both keep the keys sorted by time, which the binary
 * search in Evaluate relies on.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys at the same time keep their given order. Between the curve's ends such a pair
  // makes a jump: the first ends the piece before it, the last begins the piece after.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A finite time that gets here lies strictly between the first and last key, so hi is a real key
  // with another before it.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped key
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  // Tangents are in value per unit of time, hence the factor dt below. For EaseInOut(0, 0, 2, 10)
  // at time 0.5, t is 0.25, h01 is 0.15625 and the result is 1.5625.
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope; the curve becomes a single key holding v0, and
  // v1 is dropped.
  if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{{t0, v0, 0, 0}};
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

namespace {
// Four arcs of one parabola, each shifted to its own low point; they meet at 1, and the last ends
// at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  const float pi = Mathf::PI;
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    // The power alone would give about 0.001 at t = 0, so the end is set exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
  }
  return t;
}

}  // namespace Engine
