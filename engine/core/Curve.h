#pragma once
// Keyframe curves with Hermite tangents, as the game's tuning curves are authored.

#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A curve of keys sorted by time; before the first key it holds the first value, after the last
/// the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  void AddKey(Keyframe key);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  std::vector<Keyframe> keys_;
};

/// Standard easing shapes of t in 0..1.
enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutBounce, InBounce, OutElastic
};
float Evaluate(Ease ease, float t);

}  // namespace Engine
