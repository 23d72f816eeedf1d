#pragma once
// The actions of the Easy toolkit: a tree of small steps (a callback, a delay, a repeat, a loop
// for ever, a sequence, a parallel group) that a runner advances once per frame with the elapsed
// game time. A tree is plain data: it can be run again after Reset.

#include <memory>
#include <vector>

namespace Easy::Actions {

class ActionBase;
using ActionPtr = std::shared_ptr<ActionBase>;
using ActionList = std::vector<ActionPtr>;

class ActionBase {
 public:
  virtual ~ActionBase() = default;

  /// The actions this one holds (none for a leaf).
  virtual const ActionList& GetChildren() const { return children_; }
  /// Back to the start (containers reset what they hold too).
  virtual void Reset() { isFinish = false; }
  /// Advances by dt seconds; each action sets `isFinish` itself.
  virtual void Act(float dt) = 0;
  /// Called on a child once it has finished inside a sequence or a repeat; does nothing.
  virtual void ActEnd() {}

  bool isFinish = false;

 private:
  static inline const ActionList children_{};
};

}  // namespace Easy::Actions
