#pragma once
// Lets animation events play a sound through the battle hub ("Play" with a clip).

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

class AudioEvent : public Engine::Component {
  ENGINE_COMPONENT(AudioEvent)

  /// Registers "Play" as an animation event of AudioEvent.
  void Awake() override;
  void Play(Engine::AudioClipPtr clip);
};
