#pragma once
// One explosion along a beam's track: a warning mark, then the blast, whose animation event
// tests the hero once.

#include "engine/core/Core.h"

namespace Engine {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageC {

class BeamBoom : public Engine::Component {
  ENGINE_COMPONENT(BeamBoom)

  /// Registers the blast's animation events, before its animator first looks for their receivers.
  void Awake() override;
  /// Starts the sequence.
  void Start() override;
  /// The blast's hit test (animation event): the world slows to 0.2 for 0.1 s and the hero is
  /// knocked away from the blast.
  void OnBoomCheck();
  /// The blast's animation has ended (animation event).
  void OnBoomEnd() { booooom = true; }

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::SpriteRenderer> ready, readyLight, boom;
  Engine::Handle<Engine::Collider2D> box;
  float delay = 0.1f;
  float rest = 0.5f;
  bool booooom = false;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageC
