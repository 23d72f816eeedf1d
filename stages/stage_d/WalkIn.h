#pragma once
// The stage-D entrance: the fog rolls in, the bat lord streaks across the screen and descends
// from the sky with its wings flapping. The camera stays on the arena's centre throughout.

#include "battle/WalkIn.h"
#include "engine/audio/AudioClip.h"

namespace Game::StageD {

class WalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  /// The camera held on the centre, the fog on the persistent runner, the core entrance, then the
  /// camera freed.
  Engine::Routine Run() override;
  /// The core copy, at (-10, 0).
  Game::Boss* BossBorn() override;
  /// The streak across the screen, then the descent.
  Engine::Routine BossIn() override;
  /// One second on, the scene's fog thickens to 0.36 over a second. It holds the fog weakly and
  /// stops as soon as the battle scene is gone.
  Engine::Routine FogOn();

  Engine::AudioClipPtr audioFly1, audioFly2;
};

}  // namespace Game::StageD
