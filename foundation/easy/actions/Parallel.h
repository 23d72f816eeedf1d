#pragma once
// Runs its children side by side; finishes once all have (at once when it holds none).

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Parallel : public GroupAction {
 public:
  static std::shared_ptr<Parallel> Create(ActionList actions);

  void Act(float dt) override;
};

}  // namespace Easy::Actions
