#pragma once
// Small events with listeners: the role's collision event and the hub's events without arguments.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {
struct Collision2D;
}

namespace Game {

/// A list of listeners called in the order they were added. A listener may add or remove
/// listeners (itself included) while it is being called; the change counts from the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; the id removes it again.
  int AddListener(Listener listener) {
    listeners.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  int Count() const { return static_cast<int>(listeners.size()); }

  void Invoke(Args... args) const {
    if (listeners.empty()) return;
    auto copy = listeners;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners;
  int lastId = 0;
};

/// Raised with the collision whenever a role's body starts touching another collider
/// (Role::onRigid). Listeners are set on the role's template.
class RigidEvent : public Event<const Engine::Collision2D&> {};

}  // namespace Game
