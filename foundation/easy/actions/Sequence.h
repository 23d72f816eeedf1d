#pragma once
// Runs its children one after another; the next starts on the step after one finishes. An empty
// sequence finishes at once.

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Sequence : public GroupAction {
 public:
  static std::shared_ptr<Sequence> Create(ActionList actions);

  void Reset() override;
  void Act(float dt) override;

  int current = 0;  // the running child
};

}  // namespace Easy::Actions
