#pragma once
// The counter stance (expert runs only): for up to 4.5 s a strike of the hero is caught, does no
// damage, and is answered with a blow and a yellow flash; the boss laughs and the action ends
// 1.3 s later.

#include "engine/audio/AudioClip.h"
#include "stages/stage_b/BossAction.h"

class AlphaGroup;

namespace Game::StageB {

class CounterAttack : public BossAction {
  ENGINE_COMPONENT(CounterAttack)

  /// Without its catch area or its answer area the action ends at once.
  void Act() override;
  /// The core end; the catch and answer areas go off however the action ends.
  void End() override;
  /// Offered every strike of the hero during the stance (the boss not chain-locked): true when
  /// the strike was caught, and then answered. A strike touching anything at all counts as
  /// caught, as does one overlapping the catch area.
  bool HitBack(Role* attacker, Engine::Collider2D* collider);

  Engine::Handle<Engine::Collider2D> area;  ///< the stance's catch area
  Engine::Handle<Engine::Collider2D> back;  ///< the answer's hit area, active only inside HitBack
  Engine::Handle<AlphaGroup> hitYellow;     ///< the yellow flash
  bool hasAttackBack = false;               ///< a strike was caught during this stance
  Engine::AudioClipPtr audioCounter;
  Engine::AudioClipPtr audioLaugh;

  static constexpr float kStance = 4.5f;  ///< longest stance, seconds of game time
  static constexpr float kAnswer = 1.3f;  ///< from a caught strike's answer to the end

 private:
  Engine::Routine Run();
  Engine::Routine Flash();
};

}  // namespace Game::StageB
