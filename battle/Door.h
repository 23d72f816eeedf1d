#pragma once
// The exit door that rises out of the ground when a boss is beaten; the win sequence waits for
// Appear.

#include "engine/core/Core.h"

class FrameAnimate;
class FrameAnimator;
class Shake;
namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

class Door : public Engine::Component {
  ENGINE_COMPONENT(Door)

  /// Dust for 0.5 s, the door rising from hidedenY to visibleY over 3 s with a shake and the
  /// HUD's door sound, 0.5 s, the opening frames to their last, 0.5 s (all game time).
  Engine::Routine Appear();
  /// Starts Appear on the door (an editor or test binding).
  void AppearTest();

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::Handle<FrameAnimator> doorAnimator;  ///< the opening frames; does not loop
  Engine::Handle<FrameAnimate> spriteAnimate;  ///< the door's item of doorAnimator
  Engine::Handle<Shake> shaker;
  Engine::Handle<Engine::ParticleSystem> particle;  ///< dust
  float hidedenY = -3.6f;  ///< local height of the hidden door
  float visibleY = 0;      ///< local height of the risen door
};
