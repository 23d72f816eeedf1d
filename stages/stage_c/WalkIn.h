#pragma once
// The third stage's entrance: the camera frames the table, the hero lands in the arena, and the
// cat rises behind its table, puts its paws up and starts following the hero with its eyes.

#include "battle/WalkIn.h"
#include "engine/audio/AudioClip.h"

namespace Game::StageC {

class WalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  /// The camera on (0, 8) at size 12, the core entrance, then the camera fixed to the stage's
  /// framing for the rest of the battle.
  Engine::Routine Run() override;
  /// The core entrance (one frame), the cry, the 3 s rise, the paws onto the table and the eyes.
  Engine::Routine BossIn() override;
  /// The core hero, placed at (0, 5).
  MyHero::Hero* HeroBorn() override;

  Engine::AnimationCurve curve;
  Engine::AudioClipPtr audioMoe;
};

}  // namespace Game::StageC
