#pragma once
// Waits a time, then runs its child (on the very step the time is reached, with that step's dt).

#include "foundation/easy/ActionTime.h"
#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Delay : public ChildAction {
 public:
  /// A delay of 0 (or less) runs its child on its first step.
  static std::shared_ptr<Delay> Create(float time, ActionPtr child);

  void Reset() override;
  void Act(float dt) override;

  ActionTime timer;
};

}  // namespace Easy::Actions
