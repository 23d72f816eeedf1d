#include "foundation/easy/actions/Repeat.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Repeat> Repeat::Create(int times, ActionPtr child) {
  auto action = std::make_shared<Repeat>();
  action->repeat = times;
  action->SetChild(std::move(child));
  return action;
}

void Repeat::Reset() {
  ChildAction::Reset();
  current = 0;
}

void Repeat::Act(float dt) {
  if (current >= repeat || !child) {
    isFinish = true;  // nothing (left) to run: a repeat of 0 runs must not hold up its parent
    return;
  }
  child->Act(dt);
  if (!child->isFinish) return;
  ++current;
  isFinish = current >= repeat;
  if (isFinish) child->ActEnd();
  else child->Reset();
}

}  // namespace Easy::Actions
