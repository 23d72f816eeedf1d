/*
 * Looks the runner up through its handle at every poll, so a null ends the wait.
 */
#include "foundation/easy/EasyWait.h"

#include "foundation/easy/EasyCoroutine.h"

namespace Easy {

EasyWait::EasyWait(EasyCoroutine* runner) : target(runner) {}

bool EasyWait::KeepWaiting() {
  EasyCoroutine* runner = target.Get();
  return runner && runner->isRunning;
}

}  // namespace Easy
