#pragma once
// A rush to the centre, then two slashes (three when enraged), turning about after each.

#include <vector>

#include "stages/stage_e/BossAction.h"

namespace Game::StageE {

class AttackF : public BossAction {
  ENGINE_COMPONENT(AttackF)

  void Act() override;
  /// The core clearing, then the slash's areas off.
  void Clear() override;
  /// While a slash is live: each of its active areas that reaches the hero pushes it away.
  void Update() override;

  std::vector<Engine::Handle<Engine::Collider2D>> box;  ///< the slash's hit areas
  bool hasSlash = false;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
