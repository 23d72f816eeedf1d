/*
 * Steps every unfinished child and combines their finished states.
 */
#include "foundation/easy/actions/Parallel.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Parallel> Parallel::Create(ActionList actions) {
  auto action = std::make_shared<Parallel>();
  action->children = std::move(actions);
  return action;
}

void Parallel::Act(float dt) {
  // Starts true, so null entries never hold the group up.
  bool all = true;
  for (const ActionPtr& child : children) {
    if (!child) continue;
    // A finished child is not stepped again while slower ones go on.
    if (!child->isFinish) child->Act(dt);
    all = all && child->isFinish;
  }
  isFinish = all;
}

}  // namespace Easy::Actions
