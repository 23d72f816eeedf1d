#pragma once
// A bat circling the boss on a ring track, harmful and red; it first flies to its place on the
// track. It never ends by itself.

#include "stages/stage_d/FlyBat.h"

namespace Game::StageD {

class FlyBoss : public FlyBat {
  ENGINE_COMPONENT(FlyBoss)

  /// The flight to the track, then the laps.
  void Update() override;
  bool ShouldEnd() const override { return false; }
  /// A path to the track at fraction t.
  void FlyToTrack();

  Engine::Handle<Engine::BezierSpline> track;
  float t = 0;      ///< fraction on the track
  float speed = 0;  ///< laps per second
};

}  // namespace Game::StageD
