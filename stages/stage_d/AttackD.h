#pragma once
// The beams: the bats take places on the arena's edge and, in three waves, shift along it and
// fire warned beams at the arena's centre; afterwards they scatter and loiter on the edge.

#include "engine/audio/AudioClip.h"
#include "stages/stage_d/BossAction.h"

namespace Game::StageD {

class AttackD : public BossAction {
  ENGINE_COMPONENT(AttackD)

  void Act() override;
  /// Bats needed: 4 (crazy 8), in expert mode 6 (crazy 12).
  int Need() const;

  float centerRadius = 4;  ///< beams aim within this radius of the centre
  float circleMove = 0.15f;  ///< edge fraction a bat shifts between waves
  float beamDelay = 0.5f;  ///< warning of the first beam
  float beamEach = 0.1f;   ///< extra warning per further bat
  float beamLength = 1;    ///< how long a beam burns
  Engine::AudioClipPtr audioBeam;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageD
