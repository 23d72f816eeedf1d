#pragma once
// Internal: the state of one source's channel, shared by the source and the mixer. Touch it only
// inside an AudioSystem::Guard.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

struct AudioVoice {
  std::shared_ptr<const AudioSamples> samples;
  AudioClipPtr waitingFor;  // asked to play before its clip was made: silent and still until then
  int sampleRate = 22050;
  double position = 0;  // in samples of the clip
  float volumeScale = 1;
  bool active = false;
};

struct AudioSystem::ChannelState {
  bool used = false;
  AudioGroup group = AudioGroup::None;
  AudioVoice main;
  std::vector<AudioVoice> oneShots;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool paused = false;
};

}  // namespace Engine
