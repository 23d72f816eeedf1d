#pragma once
// A short-lived effect (the jump's dust, the landing's crack): its object goes after `life`
// seconds of game time.

#include "engine/core/Core.h"

namespace Game::StageB {

class AttackFJumpUp : public Engine::Component {
  ENGINE_COMPONENT(AttackFJumpUp)

  void Start() override;

  float life = 0.5f;  ///< seconds

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageB
