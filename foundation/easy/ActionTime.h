#pragma once
// A clock that counts elapsed seconds up to its duration, and the eased clock built on it.

#include "foundation/easy/EaseType.h"

namespace Easy {

class ActionTime {
 public:
  virtual ~ActionTime() = default;

  /// Back to the start: nothing elapsed.
  virtual void Reset();
  /// Advances by dt seconds (elapsed stays within 0..duration); true once the end is reached.
  /// A clock of no length is at its end at once.
  virtual bool Act(float dt);

  float Percentage() const { return percent; }
  /// Sets the share (clamped to 0..1) and the elapsed seconds with it.
  void Percentage(float value);
  float Elapsed() const { return elapsed; }
  /// Sets the elapsed seconds and the share with it (clamped).
  void Elapsed(float value);
  float Duration() const { return duration; }
  /// Sets the length; the share follows the seconds already elapsed (clamped).
  void Duration(float value);

  float elapsed = 0;
  float duration = 0;
  float percent = 0;

 protected:
  /// elapsed / duration clamped to 0..1, and 1 for a clock of no length.
  float ShareOf(float seconds) const;
};

/// A clock whose share follows an easing curve: `percent` is the curve at the real elapsed time
/// (not clamped, so Back and Elastic overshoot), `elapsed` the eased seconds.
class EaseTime : public ActionTime {
 public:
  void Reset() override;
  bool Act(float dt) override;

  /// The eased share of `t` seconds of `d`; 1 for a clock of no length, 0 for an unknown curve.
  float PassEase(float t, float d) const;

  EaseType type = EaseType::Linear;
  float tmReal = 0;  // seconds really elapsed
  float tmFake = 0;  // eased seconds gained by the last step
  float lastDt = 0;  // eased seconds before the last step
  bool isFinish = false;
};

}  // namespace Easy
