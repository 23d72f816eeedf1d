#pragma once
// Calls a function once a delay of scaled game time has elapsed.

#include <functional>

#include "engine/core/Routine.h"

class FunctionRoutine : public Engine::CustomYieldInstruction {
 public:
  explicit FunctionRoutine(float duration, std::function<void()> onFinish = nullptr);
  bool KeepWaiting() override;

  std::function<void()> onFinish;
  float duration = 0;
  float timer = 0;
};
