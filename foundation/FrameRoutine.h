#pragma once
// The game's tween: calls its progress function with 0 at once, then once per frame with the
// elapsed fraction of its duration, then with 1 and its finish function.
//
// Yield it from a routine, start it as a routine of its own, or hand it to Coro::Run.

#include <functional>

#include "engine/core/Routine.h"

namespace Dunek::Tavro::Routine {

class FrameRoutine : public Engine::CustomYieldInstruction {
 public:
  /// Calls fn(0) before it returns.
  FrameRoutine(float duration, std::function<void(float)> fn, std::function<void()> onFinish = nullptr);

  /// Advances by scaled game time (or real time when RealTime is set) and reports progress.
  bool KeepWaiting() override;

  bool RealTime() const { return realTime; }
  /// Advance by the real-time clock instead of scaled game time (set right after construction).
  void RealTime(bool value) { realTime = value; }

  std::function<void(float)> fn;
  std::function<void()> onFinish;
  float duration = 0;
  float timer = 0;
  float last = 0;

 private:
  bool realTime = false;
};

}  // namespace Dunek::Tavro::Routine
