#pragma once
// Relays the lightning animation's events to its nail: the hit window and its sounds.

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Game::StageB {

class ThrowNail;

class NailEvent : public Engine::Component {
  ENGINE_COMPONENT(NailEvent)

  /// Registers the animation events.
  void Awake() override;

  void EnableHitable();
  void DisableHitable();
  void Sfx(Engine::AudioClipPtr clip);

  Engine::Handle<ThrowNail> nail;
};

}  // namespace Game::StageB
