#pragma once
// The stage-E stage object: the battle hub's two colour-grading effects are switched off in
// the dark arena.

#include "battle/Stage.h"

namespace Game::StageE {

class Stage : public Game::Stage {
  ENGINE_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  /// The core start, then the hub's ppFloor and ppRoles disabled.
  void Start() override;
};

}  // namespace Game::StageE
