#pragma once
// Calls its function once for every whole interval that has elapsed, with the interval's index
// and its fraction of the whole; a frame that covers several intervals delivers all of them.

#include <functional>

#include "engine/core/Routine.h"

class IntervalRoutine : public Engine::CustomYieldInstruction {
 public:
  /// `interval` must be greater than 0. Calls fn(0, 0) before it returns.
  IntervalRoutine(float duration, float interval, std::function<void(int, float)> fn,
                  std::function<void()> onFinish = nullptr);
  bool KeepWaiting() override;

  std::function<void(int, float)> fn;
  std::function<void()> onFinish;
  float duration = 0;
  float interval = 0;
  float timer = 0;
  int last = 0;
  int next = 0;
  int total = 0;
};
