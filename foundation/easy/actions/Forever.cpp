/*
 * Restarts its child whenever it has finished.
 */
#include "foundation/easy/actions/Forever.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Forever> Forever::Create(ActionPtr child) {
  auto action = std::make_shared<Forever>();
  action->SetChild(std::move(child));
  return action;
}

void Forever::Act(float dt) {
  if (!child) return;
  // Resetting on the next step limits an instant child to one run per step.
  if (child->isFinish) Reset();
  child->Act(dt);
  isFinish = false;
}

}  // namespace Easy::Actions
