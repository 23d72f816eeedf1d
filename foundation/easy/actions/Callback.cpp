/*
 * Adapts a function to an action; callback2, when set, takes precedence over callback1.
 */
#include "foundation/easy/actions/Callback.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Callback> Callback::Create(std::function<void()> fn) {
  auto action = std::make_shared<Callback>();
  action->callback1 = std::move(fn);
  return action;
}

std::shared_ptr<Callback> Callback::Create(std::function<void(float)> fn, float duration, EaseType ease) {
  auto action = std::make_shared<Callback>();
  action->callback2 = std::move(fn);
  action->timer.Duration(duration);
  action->timer.type = ease;
  return action;
}

void Callback::Reset() {
  ActionBase::Reset();
  if (callback2) timer.Reset();
}

void Callback::Act(float dt) {
  if (callback2) {
    // Set before the call, so the function is still called with the share of the finishing step.
    isFinish = timer.Act(dt);
    callback2(timer.percent);
    return;
  }
  // Set first, so the action counts as finished even if the function throws.
  isFinish = true;
  if (callback1) callback1();
}

}  // namespace Easy::Actions
