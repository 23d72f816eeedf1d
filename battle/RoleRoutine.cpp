#include "battle/RoleRoutine.h"

#include "battle/Role.h"
#include "engine/core/Time.h"

namespace Game {

RoleRoutine::RoleRoutine(Role* role_, float duration_, std::function<void(float)> fn_, std::function<void()> onFinish_)
    : FrameRoutine(duration_, std::move(fn_), std::move(onFinish_)), role(role_) {}

bool RoleRoutine::KeepWaiting() {
  // A role slowed by its own timer holds its tween where it is.
  if (Role* r = role.Get()) {
    if (TimeLag* l = r->lag.Get(); l && l->IsActive()) {
      last = Engine::Time::realtimeSinceStartup();
      return true;
    }
  }
  return FrameRoutine::KeepWaiting();
}

}  // namespace Game
