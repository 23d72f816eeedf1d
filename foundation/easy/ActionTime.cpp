#include "foundation/easy/ActionTime.h"

#include <algorithm>

#include "foundation/easy/TweenEquation.h"

namespace Easy {

float ActionTime::ShareOf(float seconds) const {
  if (!(duration > 0)) return 1;  // a zero-length clock must not hold up whatever waits on it
  return std::clamp(seconds / duration, 0.f, 1.f);
}

void ActionTime::Reset() {
  elapsed = 0;
  percent = 0;
}

bool ActionTime::Act(float dt) {
  elapsed = std::clamp(elapsed + dt, 0.f, std::max(duration, 0.f));
  percent = ShareOf(elapsed);
  return percent >= 1;
}

void ActionTime::Percentage(float value) {
  percent = std::clamp(value, 0.f, 1.f);
  elapsed = percent > 0 ? percent * duration : 0;  // no NaN from 0 x an endless clock
}

void ActionTime::Elapsed(float value) {
  elapsed = value;
  percent = ShareOf(value);
}

void ActionTime::Duration(float value) {
  duration = value;
  percent = ShareOf(elapsed);
}

void EaseTime::Reset() {
  elapsed = 0;
  percent = 0;
  tmReal = 0;
  tmFake = 0;
  isFinish = false;
}

float EaseTime::PassEase(float t, float d) const {
  if (!(d > 0)) return 1;
  return static_cast<float>(TweenEquation::Ease(type, t, 0, 1, d));
}

bool EaseTime::Act(float dt) {
  tmReal += dt;
  percent = PassEase(tmReal, duration);
  lastDt = elapsed;
  float share = std::clamp(percent, 0.f, 1.f);
  elapsed = share > 0 ? duration * share : 0;  // an endless clock stays at 0, never NaN
  tmFake = elapsed - lastDt;
  isFinish = tmReal >= duration;
  return isFinish;
}

}  // namespace Easy
