#pragma once
// A per-object slow-down timer, and the interface of the objects that own one.
//
// Nothing in the battle starts such a slow-down today (the hit-stop of the whole game is
// Control::Lag); roles keep the hook, and role tweens and knock-backs respect a running one.

#include <functional>

#include "battle/RigidEvent.h"
#include "engine/core/GameObject.h"

namespace Game {

class TimeLag;

/// Implemented by every role.
class ITimeLag {
 public:
  virtual ~ITimeLag() = default;
  /// The owner's timer, made on demand by roles that support it (may be null).
  virtual TimeLag* GetLag() = 0;
  /// Starts a slow-down of `duration` seconds at `percent` speed; returns the timer (may be null).
  virtual TimeLag* Lag(float duration, float percent) = 0;
};

class TimeLag : public Engine::Component {
  ENGINE_COMPONENT(TimeLag)

  /// The timer of an owner, made on demand: the one `held` names, else the one on the owner's
  /// object, else a new one there. A new or found timer points back at `lagged` and calls
  /// `restore` (the owner back to full speed) when a slow-down runs out; `held` then names it.
  static TimeLag* Of(Engine::Component& owner, ITimeLag* lagged, Engine::Handle<TimeLag>& held,
                     std::function<void()> restore);
  /// Starts a slow-down of `duration` seconds at `percent` speed; returns this timer.
  TimeLag* Start(float duration, float percent);

  /// Lowers `duration` by the scaled frame time while active; raises onFinish when it runs out.
  void Update() override;
  bool IsActive() const { return duration > 0; }

  Engine::Handle<ITimeLag> obj;  ///< the owner
  float duration = 0;            ///< seconds left
  float percent = 0.1f;          ///< speed while active
  Event<> onFinish;
};

}  // namespace Game
