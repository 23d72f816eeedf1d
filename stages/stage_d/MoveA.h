#pragma once
// The bat lord flies to one of the nine arena anchors, showing its front or its back to the
// hero on the way. It does not wait for a chain lock.

#include "stages/stage_d/BossAction.h"

namespace Game::StageD {

class MoveA : public BossAction {
  ENGINE_COMPONENT(MoveA)

  void Act() override;

  Engine::Handle<Engine::GameObject> bodyNormal, bodyFront, bodyBack;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageD
