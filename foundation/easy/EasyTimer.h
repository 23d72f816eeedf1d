#pragma once
// A runner that drives a progress callback through an eased clock, in scaled game time.
//
//   Easy::EasyTimer::External(go, false)->SetDuration(0.5f)->SetEase(Easy::EaseType::EaseOutQuad)
//       ->SetOnProcess([](Easy::EasyTimer* t) { /* t->percentage */ })->Call();

#include <functional>

#include "foundation/easy/ActionTime.h"
#include "foundation/easy/EasyCoroutine.h"

namespace Easy {

class EasyTimer : public EasyCoroutine {
  ENGINE_COMPONENT(EasyTimer)

 public:
  /// The object's timer unless `useNew` (or it has none, or it is being removed): then a new one.
  static EasyTimer* External(Engine::GameObject* object, bool useNew);

  // Chainable set-up. Negative, NaN and -infinite values are mended as noted.
  EasyTimer* SetDuration(float d);  // becomes the smallest positive float
  EasyTimer* SetEase(EaseType e);
  EasyTimer* SetDelay(float d);     // becomes 0
  EasyTimer* SetTime(float t);      // becomes 0; sets the clock's elapsed seconds
  EasyTimer* SetPercent(float p);   // becomes 0; sets the clock's share, clamped
  EasyTimer* SetOnProcess(std::function<void(EasyTimer*)> value);
  EasyTimer* SetOnReset(Callback value);

  /// Resets the clock and reports a share of 0.
  void ResetItor() override;
  /// Sets `percentage` (clamped), calls `onReset` at 0, then `onProcess`; an error there is
  /// logged and marks the timer failed.
  void AssignPercent(float p);

  Callback onReset;
  std::function<void(EasyTimer*)> onProcess;
  EaseTime time;
  EaseType ease = EaseType::Linear;
  float delay = 0;
  float percentage = 0;

 protected:
  Engine::Routine run() override;
};

}  // namespace Easy
