#pragma once
// Vanish and slash: the boss vanishes and reappears beside the hero (up to three times when
// enraged, unless the hero is already within reach), then slashes once.

#include "engine/audio/AudioClip.h"
#include "stages/stage_e/BossAction.h"

namespace Game::StageE {

class AttackE : public BossAction {
  ENGINE_COMPONENT(AttackE)

  void Act() override;

  float wait1 = 0.5f;  ///< before the first vanish, times timeMultiple
  float wait2 = 0.5f;  ///< hidden before each reappearance, times timeMultiple
  Engine::Handle<Engine::Collider2D> box;  ///< the slash
  Engine::AudioClipPtr audioSlash;

  /// Reappearances made in the current run.
  int Appearances() const { return k; }

 private:
  Engine::Routine Run();
  int k = 0;
};

}  // namespace Game::StageE
