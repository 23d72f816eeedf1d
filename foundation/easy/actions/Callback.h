#pragma once
// Calls a function: at once (every step it acts), or with an eased share over a duration.

#include <functional>

#include "foundation/easy/ActionTime.h"
#include "foundation/easy/actions/ActionBase.h"

namespace Easy::Actions {

class Callback : public ActionBase {
 public:
  /// Finishes at its first step, calling `fn` each time it acts.
  static std::shared_ptr<Callback> Create(std::function<void()> fn);
  /// Calls `fn` with the eased share (not clamped) each step until `duration` has passed.
  static std::shared_ptr<Callback> Create(std::function<void(float)> fn, float duration, EaseType ease);

  void Reset() override;
  void Act(float dt) override;

  std::function<void()> callback1;
  std::function<void(float)> callback2;
  EaseTime timer;
};

}  // namespace Easy::Actions
