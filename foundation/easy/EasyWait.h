#pragma once
// A wait on an Easy runner: it holds while the runner exists and is running.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Easy {

class EasyCoroutine;

class EasyWait : public Engine::CustomYieldInstruction {
 public:
  explicit EasyWait(EasyCoroutine* runner);
  bool KeepWaiting() override;

  Engine::Handle<EasyCoroutine> target;
};

}  // namespace Easy
