#pragma once
// The persistent host: one object named "Morvanta" that survives every scene change. Services
// that live as long as the app hang below it, one child per component type, made on first use.

#include <deque>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/Extensions.h"

namespace Morvanta {

class Global : public Engine::Component {
  ENGINE_COMPONENT(Global)

  /// The host component; finds an active "Morvanta" or makes one (origin, scale 0, kept across loads).
  static Global* Share();

  /// The child service of type T under the host, made (or found by its type name) on first use.
  template <class T>
  static T* Child() {
    auto it = dict.find(typeid(T));
    if (it == dict.end() || !it->second) {
      Engine::GameObject* child = Extensions::CreateChild(Share()->gameObject(), T::StaticTypeName, true);
      Engine::Component* made = Extensions::GetOrAdd<T>(child);
      dict[typeid(T)] = made;
      return dynamic_cast<T*>(made);
    }
    return dynamic_cast<T*>(it->second.Get());
  }

  /// Appends a text to debugLog (kept for inspection while debugging; the last 100 texts).
  static void Log(const std::string& msg);

  void Start() override;
  void OnDestroy() override;

  static inline Engine::Handle<Global> _ptr;
  static inline std::unordered_map<std::type_index, Engine::Handle<Engine::Component>> dict;
  std::string debugLog;

  static constexpr size_t kDebugLogTexts = 100;

 private:
  std::deque<std::string> texts;
  int logSubscription = 0;
};

}  // namespace Morvanta

/// The routine runner for work that must outlive the component or scene that started it.
class Coro : public Engine::Component {
  ENGINE_COMPONENT(Coro)

  static Coro* Share();
  static Engine::RoutineHandle Run(Engine::Routine routine);
  static Engine::RoutineHandle Run(Engine::WaitPtr wait);
};
