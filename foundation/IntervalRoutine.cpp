/*
 * Turns the time added on each poll into a count of whole intervals, calls fn for each index newly
 * passed, and finishes once the count reaches `total`.
 */
#include "foundation/IntervalRoutine.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

IntervalRoutine::IntervalRoutine(float duration_, float interval_, std::function<void(int, float)> fn_,
                                 std::function<void()> onFinish_)
    : fn(std::move(fn_)), onFinish(std::move(onFinish_)), duration(duration_), interval(interval_) {
  if (interval <= 0) {
    // Callers always pass a positive interval; a zero one would never end.
    Engine::Debug::LogError("IntervalRoutine: the interval must be greater than 0.");
    interval = duration > 0 ? duration : 1;
  }
  // Rounded up: 1 s at intervals of 0.3 s gives 4, so the routine ends at about 1.2 s.
  total = static_cast<int>(std::ceil(duration / interval));
  if (fn) fn(0, 0);
}

bool IntervalRoutine::KeepWaiting() {
  timer += Engine::Time::deltaTime();
  next = static_cast<int>(std::floor(timer / interval));
  // With interval 0.1, a frame that moves the timer from 0.05 to 0.35 delivers 1, 2 and 3.
  for (int k = last + 1; k <= next; ++k)
    if (fn) fn(k, static_cast<float>(k) / static_cast<float>(total));
  last = next;
  if (last < total) return true;
  if (onFinish) onFinish();
  return false;
}
