/*
 * Adds scaled frame time on each poll and calls onFinish on the first poll that finds the duration
 * already reached.
 */
#include "foundation/FunctionRoutine.h"

#include "engine/core/Time.h"

FunctionRoutine::FunctionRoutine(float duration_, std::function<void()> onFinish_)
    : onFinish(std::move(onFinish_)), duration(duration_) {}

bool FunctionRoutine::KeepWaiting() {
  if (timer < duration) {
    timer += Engine::Time::deltaTime();
    return true;
  }
  if (onFinish) onFinish();
  return false;
}
