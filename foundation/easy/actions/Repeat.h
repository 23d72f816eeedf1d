#pragma once
// Runs its child a number of times; finishes after the last run (at once for 0 runs).

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Repeat : public ChildAction {
 public:
  static std::shared_ptr<Repeat> Create(int times, ActionPtr child);

  void Reset() override;
  void Act(float dt) override;

  int repeat = 0;   // runs asked for
  int current = 0;  // runs done
};

}  // namespace Easy::Actions
