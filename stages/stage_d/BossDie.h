#pragma once
// The bat lord's death: the camera closes on it, the body shudders and bursts into bats (the
// death clip's DeadBubble), the camera pulls out and the stage is won.

#include "engine/core/Core.h"

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageD {

class Boss;

class BossDie : public Engine::Component {
  ENGINE_COMPONENT(BossDie)

  /// Longest wait for the death clip's DeadBubble; without it the sequence goes on anyway.
  static constexpr float kBubbleWait = 4;

  /// Registers DeadBubble as an animation event.
  void Awake() override;
  /// The sequence; started on the boss by its death.
  Engine::Routine DiePlay();
  /// The burst: the bubble effect at the boss, the bats fly straight.
  void DeadBubble();

  Engine::Handle<Boss> boss;
  Engine::Handle<Engine::SpriteRenderer> body;
  Engine::Handle<Engine::GameObject> effect;  ///< the death bubble
  Engine::Handle<Engine::ParticleSystem> bats;  ///< bats bursting from the body
  bool playBubble = false;
};

}  // namespace Game::StageD
