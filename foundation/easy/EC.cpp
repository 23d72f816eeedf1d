/*
 * Starts timers and action trees on objects and builds the actions that make up such trees. The
 * shorter Timer overloads fill in a duration or a linear curve and end in the one that takes both.
 * Action gives a tree to an EasyAction, which steps it; the builders after it only forward to
 * Create and start nothing.
 */
#include "foundation/easy/EC.h"

#include <utility>

#include "foundation/easy/EasyAction.h"
#include "foundation/easy/EasyTimer.h"
#include "foundation/easy/actions/Callback.h"
#include "foundation/easy/actions/Delay.h"
#include "foundation/easy/actions/Forever.h"
#include "foundation/easy/actions/Parallel.h"
#include "foundation/easy/actions/Repeat.h"
#include "foundation/easy/actions/Sequence.h"

namespace Easy {

std::shared_ptr<EasyWait> EC::Timer(Engine::GameObject* object, std::function<void(float)> fn) {
  // standardDuration is read at each call, so changing it affects later timers only.
  return Timer(object, standardDuration, EaseType::Linear, std::move(fn));
}

std::shared_ptr<EasyWait> EC::Timer(Engine::GameObject* object, float duration, std::function<void(float)> fn) {
  return Timer(object, duration, EaseType::Linear, std::move(fn));
}

std::shared_ptr<EasyWait> EC::Timer(Engine::GameObject* object, float duration, EaseType ease,
                                    std::function<void(float)> fn) {
  EasyTimer* timer = EasyTimer::External(object, false);
  if (!timer) return std::make_shared<EasyWait>(nullptr);
  timer->SetDuration(duration)->SetEase(ease)->SetOnProcess([fn = std::move(fn)](EasyTimer* t) {
    // An empty fn is allowed; calling it unchecked would throw std::bad_function_call.
    if (fn) fn(t->percentage);
  });
  return timer->Call();
}

std::shared_ptr<EasyWait> EC::Action(Engine::GameObject* object, Actions::ActionPtr action) {
  EasyAction* runner = EasyAction::External(object, false);
  if (!runner) return std::make_shared<EasyWait>(nullptr);
  // Set before Call because run reads the script as it starts. On a reused runner Call stops the
  // run still going, so a second Action on the same object drops the first tree where it stands,
  // without its finish callback.
  runner->script = std::move(action);
  return runner->Call();
}

Actions::ActionPtr EC::Delay(float time, Actions::ActionPtr action) { return Actions::Delay::Create(time, std::move(action)); }
Actions::ActionPtr EC::Repeat(int times, Actions::ActionPtr action) { return Actions::Repeat::Create(times, std::move(action)); }
Actions::ActionPtr EC::Forever(Actions::ActionPtr action) { return Actions::Forever::Create(std::move(action)); }
Actions::ActionPtr EC::Sequence(Actions::ActionList actions) { return Actions::Sequence::Create(std::move(actions)); }
Actions::ActionPtr EC::Parallel(Actions::ActionList actions) { return Actions::Parallel::Create(std::move(actions)); }
Actions::ActionPtr EC::Callback(std::function<void()> fn) { return Actions::Callback::Create(std::move(fn)); }
Actions::ActionPtr EC::Callback(std::function<void(float)> fn, float duration, EaseType ease) {
  return Actions::Callback::Create(std::move(fn), duration, ease);
}

}  // namespace Easy
