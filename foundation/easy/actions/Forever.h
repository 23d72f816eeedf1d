#pragma once
// Runs its child again and again; never finishes.

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Forever : public ChildAction {
 public:
  static std::shared_ptr<Forever> Create(ActionPtr child);

  void Act(float dt) override;
};

}  // namespace Easy::Actions
