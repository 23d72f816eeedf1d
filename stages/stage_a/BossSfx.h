#pragma once
// The stage-A boss's voice: its howls, its death cry and its landing thud, played by animation
// events and by the boss's sequences.

#include "engine/audio/AudioClip.h"
#include "foundation/Sfx.h"

namespace Game::StageA {

class BossSfx : public ::Sfx {
  ENGINE_COMPONENT(BossSfx)

  /// Registers AhWoo, Die and JumpLand as animation events.
  void Awake() override;

  void AhWoo();
  void Die();
  void JumpLand();

  Engine::AudioClipPtr ahWoo;
  Engine::AudioClipPtr ahWooLong;
  Engine::AudioClipPtr die;
  Engine::AudioClipPtr jumpLand;
};

}  // namespace Game::StageA
