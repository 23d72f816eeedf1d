/*
 * Holds the child back until the timer reports its time reached, then takes over the child's
 * finished state.
 */
#include "foundation/easy/actions/Delay.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Delay> Delay::Create(float time, ActionPtr child) {
  auto action = std::make_shared<Delay>();
  action->timer.Duration(time);
  action->SetChild(std::move(child));
  return action;
}

void Delay::Reset() {
  ActionBase::Reset();
  timer.Reset();
  if (child) child->Reset();
}

void Delay::Act(float dt) {
  if (!timer.Act(dt)) return;
  // Without a child this is a plain pause.
  if (!child) {
    isFinish = true;
    return;
  }
  child->Act(dt);
  isFinish = child->isFinish;
}

}  // namespace Easy::Actions
