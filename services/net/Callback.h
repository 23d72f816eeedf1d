#pragma once
// A reply handler for an endpoint's Post. Requests outlive scenes, so a handler may come due after
// the object that posted it is gone; a handler bound to its poster is then dropped instead of
// called:
//
//   UserLoad::Post({this, [this](const UserLoad::Response& reply) { Show(reply); }});
//
// A handler without an owner (a lambda alone) is always called: use that form only for handlers
// that touch nothing that can be destroyed, or that check their own weak handles.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace Morvanta::APIs {

template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: "no callback"

  template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
  Callback(F fn) : fn_(std::move(fn)) {}  // NOLINT: any handler converts

  /// A handler that runs only while `owner` (a component or scene object) still exists.
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  Callback(const Engine::Object* owner, F fn)
      : fn_(std::move(fn)), owner_(const_cast<Engine::Object*>(owner)), bound_(true) {}

  /// A handler was given.
  explicit operator bool() const { return static_cast<bool>(fn_); }
  /// Bound to an owner that has been destroyed since.
  bool Orphaned() const { return bound_ && !owner_; }

  /// Calls the handler unless there is none or its owner is gone; answers whether it ran.
  bool operator()(Args... args) const {
    if (!fn_ || Orphaned()) return false;
    fn_(std::forward<Args>(args)...);
    return true;
  }

 private:
  std::function<void(Args...)> fn_;
  Engine::Handle<Engine::Object> owner_;
  bool bound_ = false;
};

}  // namespace Morvanta::APIs
