#pragma once
// Shortcuts of the Easy toolkit: build actions, and start timers and action runners on objects.
//
//   Easy::EC::Action(go, Easy::EC::Sequence({Easy::EC::Callback([] { ... }),
//                                            Easy::EC::Delay(1, Easy::EC::Callback([] { ... }))}));
//   Easy::EC::Timer(go, 0.5f, Easy::EaseType::EaseOutBack, [](float t) { ... });

#include <functional>
#include <memory>

#include "foundation/easy/EaseType.h"
#include "foundation/easy/EasyWait.h"
#include "foundation/easy/actions/ActionBase.h"

namespace Engine {
class GameObject;
}

namespace Easy {

class EC {
 public:
  /// The duration of a timer made without one, in seconds.
  static inline float standardDuration = 0.3f;

  static std::shared_ptr<EasyWait> Timer(Engine::GameObject* object, std::function<void(float)> fn);
  static std::shared_ptr<EasyWait> Timer(Engine::GameObject* object, float duration, std::function<void(float)> fn);
  /// The object's timer (reused unless being removed), set up and started; answers its wait.
  static std::shared_ptr<EasyWait> Timer(Engine::GameObject* object, float duration, EaseType ease,
                                         std::function<void(float)> fn);
  /// The object's action runner (reused unless being removed) running `action`; answers its wait.
  static std::shared_ptr<EasyWait> Action(Engine::GameObject* object, Actions::ActionPtr action);

  static Actions::ActionPtr Delay(float time, Actions::ActionPtr action);
  static Actions::ActionPtr Repeat(int times, Actions::ActionPtr action);
  static Actions::ActionPtr Forever(Actions::ActionPtr action);
  static Actions::ActionPtr Sequence(Actions::ActionList actions);
  static Actions::ActionPtr Parallel(Actions::ActionList actions);
  static Actions::ActionPtr Callback(std::function<void()> fn);
  static Actions::ActionPtr Callback(std::function<void(float)> fn, float duration, EaseType ease);
};

}  // namespace Easy
