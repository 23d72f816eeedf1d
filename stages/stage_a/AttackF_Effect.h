#pragma once
// A short-lived effect: its object goes once `duartion` seconds of game time have passed.

#include "engine/core/Core.h"

namespace Game::StageA {

class AttackF_Effect : public Engine::Component {
  ENGINE_COMPONENT(AttackF_Effect)

  void Update() override;

  float duartion = 0.5f;  ///< seconds left
};

}  // namespace Game::StageA
