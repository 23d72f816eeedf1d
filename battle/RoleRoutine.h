#pragma once
// The frame-stepped tween that moves roles: a FrameRoutine that holds still while its role is
// slowed down by its own TimeLag.

#include <functional>

#include "engine/core/Object.h"
#include "foundation/FrameRoutine.h"

namespace Game {

class Role;

class RoleRoutine : public Dunek::Tavro::Routine::FrameRoutine {
 public:
  /// Calls fn(0) before it returns, as every FrameRoutine does.
  RoleRoutine(Role* role, float duration, std::function<void(float)> fn, std::function<void()> onFinish = nullptr);

  bool KeepWaiting() override;

  Engine::Handle<Role> role;
};

}  // namespace Game
