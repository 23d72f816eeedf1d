#pragma once
// Three rush-and-slash steps at the hero. The slashes hurt through the effects that the body's
// slash clips spawn (EventA).

#include "stages/stage_e/BossAction.h"

namespace Game::StageE {

class EffectA;

class AttackA : public BossAction {
  ENGINE_COMPONENT(AttackA)

  void Act() override;
  /// A slash effect at the boss, mirrored with it, under the stage's effects; null without the
  /// "EffectA" template.
  EffectA* Effect();

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
