#pragma once
// The smoke puff a dash leaves where it starts: gone at the end of its animation.

#include "engine/core/Core.h"

namespace Game::StageA {

class DashSmoke : public Engine::Component {
  ENGINE_COMPONENT(DashSmoke)

  /// Registers OnFinish as an animation event.
  void Awake() override;
  /// The puff's last frame: the smoke goes.
  void OnFinish();
};

}  // namespace Game::StageA
