#pragma once
// Runs its child again and again; never finishes.

#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Forever : public ActionBase {
 public:
  static std::shared_ptr<Forever> Create(ActionPtr child);

  const ActionList& GetChildren() const override { return held_; }
  void Reset() override;
  void Act(float dt) override;

  ActionPtr child;

 private:
  ActionList held_;
};

}  // namespace Easy::Actions
