#pragma once
// A list of listeners called in order: button clicks and any game event with a few arguments.
//
//   button->onClick.AddListener(this, &PauseMenu::OnClick_Resume);   // follows copies of `this`
//   control->onHeroAttack.AddListener([] { ... });
//
// A listener bound to a component (or any engine object) is skipped once that object is
// destroyed, and when the event's owner is copied with Instantiate it calls the copy of that
// object, as a template's wiring should. Plain function listeners are copied as they are.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  /// Adds a listener; the id removes it again.
  int AddListener(Function fn) {
    Entry e;
    e.id = ++lastId_;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
    return lastId_;
  }

  /// Adds a member function of an object; skipped once the object is gone.
  template <class T>
  int AddListener(T* target, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>, "bind listeners to engine objects (components)");
    Entry e;
    e.id = ++lastId_;
    e.bound = true;
    e.target.Retarget(target);
    e.call = [method](Object* o, Args... args) {
      if (T* t = dynamic_cast<T*>(o)) (t->*method)(args...);
    };
    entries_.push_back(std::move(e));
    return lastId_;
  }

  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  /// Calls every listener in the order added. Listeners added or removed during the call take
  /// effect from the next Invoke.
  void Invoke(Args... args) {
    std::vector<Entry> snapshot = entries_;
    for (Entry& e : snapshot) {
      if (!e.bound) {
        if (e.fn) e.fn(args...);
      } else if (Object* o = e.target.GetObject()) {
        e.call(o, args...);
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    bool bound = false;
    Function fn;
    detail::HandleBase target;
    std::function<void(Object*, Args...)> call;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace Engine
