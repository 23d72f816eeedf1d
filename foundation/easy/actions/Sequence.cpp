/*
 * Steps the child at current and moves on by at most one child per step.
 */
#include "foundation/easy/actions/Sequence.h"

#include <utility>

namespace Easy::Actions {

std::shared_ptr<Sequence> Sequence::Create(ActionList actions) {
  auto action = std::make_shared<Sequence>();
  action->children = std::move(actions);
  return action;
}

void Sequence::Reset() {
  GroupAction::Reset();
  current = 0;
}

void Sequence::Act(float dt) {
  if (isFinish) return;
  const int count = static_cast<int>(children.size());
  if (current >= count) {
    isFinish = true;
    return;
  }
  // A reference into the list, so children must not change while the child acts.
  const ActionPtr& child = children[current];
  if (child) child->Act(dt);
  // A null entry is passed over but uses up a step.
  if (child && !child->isFinish) return;
  if (child) child->ActEnd();
  ++current;
  isFinish = current >= count;
}

}  // namespace Easy::Actions
