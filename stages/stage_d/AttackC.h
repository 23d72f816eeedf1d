#pragma once
// The bat ring: summoned bats circle the bat lord on its ring tracks, harmful, for five
// seconds, then scatter to the arena's edge.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "stages/stage_d/BossAction.h"

namespace Engine {
class BezierSpline;
}

namespace Game::StageD {

class AttackC : public BossAction {
  ENGINE_COMPONENT(AttackC)

  void Act() override;

  std::vector<Engine::Handle<Engine::BezierSpline>> splines;  ///< the ring tracks
  Engine::AudioClipPtr audioBlock;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageD
