/*
 * A tween driven by polling: each KeepWaiting call adds a step and reports the clamped share, and
 * the first call that finds the duration used up finishes it.
 */
#include "foundation/FrameRoutine.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Dunek::Tavro::Routine {

FrameRoutine::FrameRoutine(float duration_, std::function<void(float)> fn_, std::function<void()> onFinish_)
    : fn(std::move(fn_)), onFinish(std::move(onFinish_)), duration(duration_),
      last(Engine::Time::realtimeSinceStartup()) {
  if (fn) fn(0);
}

bool FrameRoutine::KeepWaiting() {
  if (timer < duration) {
    float now = Engine::Time::realtimeSinceStartup();
    float step = realTime ? now - last : Engine::Time::deltaTime();
    timer += step;
    // Updated in scaled mode too, so switching to real time midway adds only the time since the
    // previous call.
    last = now;
    if (fn) fn(Engine::Mathf::Clamp01(timer / duration));
    return true;
  }
  // With duration 1 and steps of 0.6, fn gets 0, 0.6, 1 and then this 1.
  if (fn) fn(1);
  if (onFinish) onFinish();
  return false;
}

}  // namespace Dunek::Tavro::Routine
