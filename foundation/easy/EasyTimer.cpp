/*
 * Runs a timer as a frame-by-frame routine. External finds or adds the component, the chained
 * setters fill the clock and callbacks, and run then waits out the delay, advances the clock once
 * per frame and passes each share through AssignPercent. An error in a callback is caught there
 * and ends the loop through isError.
 */
#include "foundation/easy/EasyTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Time.h"

namespace Easy {

namespace {
bool Negative(float v) { return std::isnan(v) || v < 0; }  // -infinity included
}  // namespace

EasyTimer* EasyTimer::External(Engine::GameObject* object, bool useNew) {
  if (!object) return nullptr;
  if (!useNew)
    for (EasyTimer* timer : object->GetComponents<EasyTimer>())
      if (!timer->_deleteFlag) return timer;
  return object->AddComponent<EasyTimer>();
}

EasyTimer* EasyTimer::SetDuration(float d) {
  time.Duration(Negative(d) ? std::numeric_limits<float>::denorm_min() : d);
  return this;
}

EasyTimer* EasyTimer::SetEase(EaseType e) {
  ease = e;
  time.type = e;
  return this;
}

EasyTimer* EasyTimer::SetDelay(float d) {
  delay = Negative(d) ? 0 : d;
  return this;
}

EasyTimer* EasyTimer::SetTime(float t) {
  time.Elapsed(Negative(t) ? 0 : t);
  return this;
}

EasyTimer* EasyTimer::SetPercent(float p) {
  time.Percentage(Negative(p) ? 0 : p);
  return this;
}

EasyTimer* EasyTimer::SetOnProcess(std::function<void(EasyTimer*)> value) {
  onProcess = std::move(value);
  return this;
}

EasyTimer* EasyTimer::SetOnReset(Callback value) {
  onReset = std::move(value);
  return this;
}

void EasyTimer::ResetItor() {
  time.Reset();
  AssignPercent(0);
}

void EasyTimer::AssignPercent(float p) {
  percentage = std::clamp(p, 0.f, 1.f);
  try {
    if (percentage == 0 && onReset) onReset();
    if (onProcess) onProcess(this);
  } catch (...) {
    Fail();
  }
}

Engine::Routine EasyTimer::run() {
  isRunning = true;
  if (std::isinf(delay)) {
    for (;;) co_yield Engine::WaitForEndOfFrame{};
  } else if (delay > 0) {
    co_yield Engine::WaitForSeconds{delay};
  }
  if (onStart) onStart();
  // An infinite duration has no usable share, so the loop ignores the clock's finish and reports 0
  // every frame.
  const bool endless = std::isinf(time.Duration());
  while (!isError && (endless || !time.isFinish)) {
    // Noted before the callbacks and the yield, so Act receives the game time that passed across
    // the frame.
    double noted = Engine::Time::timeAsDouble();
    AssignPercent(endless ? 0 : time.percent);
    co_yield Engine::WaitForEndOfFrame{};
    time.Act(static_cast<float>(Engine::Time::timeAsDouble() - noted));
    // The eased share can overshoot, as the Back curves do, so it is clamped here too.
    percentage = std::clamp(time.percent, 0.f, 1.f);
    while (isPause) co_yield Engine::WaitForEndOfFrame{};  // the next round notes the time afresh
  }
  if (!isError) {
    // The flags change before the last report, so onProcess sees a finished timer at exactly 1.
    isRunning = false;
    isFinish = true;
    AssignPercent(1);
  }
  End(isError);
}

}  // namespace Easy
