#pragma once
// Runs its children side by side; finishes once all have (at once when it holds none).

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Parallel : public ActionBase {
 public:
  static std::shared_ptr<Parallel> Create(ActionList actions);

  const ActionList& GetChildren() const override { return children; }
  void Reset() override;
  void Act(float dt) override;

  ActionList children;
};

}  // namespace Easy::Actions
