#pragma once
// A bat's dash through the hero: it chases its target along fresh random paths (a new one when
// the target has moved), and once near it dashes straight on, harmful, until its dash clip has
// played far enough. It never ends by itself: the bat keeps flying straight until it is given
// another behaviour.

#include "engine/audio/AudioClip.h"
#include "stages/stage_d/FlyBat.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageD {

class FlyThrough : public FlyBat {
  ENGINE_COMPONENT(FlyThrough)

  /// The dash frame after which the dash is over; the "Dash" clip must run past it.
  static constexpr int kFinishFrame = 13;

  /// dashSpeed, whatever is set.
  float Speed() const override { return dashSpeed; }
  void Speed(float) override {}
  /// The chase, the dash, then the base step.
  void Update() override;

  Engine::Handle<Engine::Transform> target;
  Engine::Handle<Engine::Collider2D> box;
  float dashSpeed = 4;
  float near = 1;       ///< distance at which the dash starts
  float duration = 3;
  float check = 0.2f;   ///< seconds between looks at the target
  bool isDash = false;
  bool isFinish = false;  ///< the dash is over (its clip passed kFinishFrame)
  float timeout = 0;
  float timeCheck = 0;
  Engine::Vec2 splinePos;  ///< where the target was when the path was made
  Engine::AudioClipPtr audioDash;
};

}  // namespace Game::StageD
