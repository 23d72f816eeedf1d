#pragma once
// The actions of the Easy toolkit: a tree of small steps (a callback, a delay, a repeat, a loop
// for ever, a sequence, a parallel group) that a runner advances once per frame with the elapsed
// game time. A tree is plain data: it can be run again after Reset.

#include <memory>
#include <utility>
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

/// An action that runs one child (a delay, a repeat, a loop): it answers the child as its
/// children and resets it with itself.
class ChildAction : public ActionBase {
 public:
  const ActionList& GetChildren() const override { return held_; }
  void Reset() override {
    ActionBase::Reset();
    if (child) child->Reset();
  }
  /// Sets the child (also as the one entry of the children list).
  void SetChild(ActionPtr value) {
    child = value;
    held_.clear();
    if (value) held_.push_back(std::move(value));
  }

  ActionPtr child;

 private:
  ActionList held_;
};

/// An action that runs a list of children (a sequence, a parallel group).
class GroupAction : public ActionBase {
 public:
  const ActionList& GetChildren() const override { return children; }
  void Reset() override {
    ActionBase::Reset();
    for (const ActionPtr& c : children)
      if (c) c->Reset();
  }

  ActionList children;
};

}  // namespace Easy::Actions
