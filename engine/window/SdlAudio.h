#pragma once
// The audio backend of the window: SDL's audio device pulls the mixer's samples from its own
// thread, under the device lock that the main thread takes for every change.

#include <memory>

#include "engine/audio/AudioSystem.h"

namespace Engine {

class SdlAudio {
 public:
  /// Opens the default device (SDL's audio must be initialised); null when there is none.
  static std::unique_ptr<AudioBackend> Open();
  /// Pauses the open device, or lets it play again; while paused the mixer is not pulled, so
  /// every sound stays where it stood. Does nothing without a device.
  static void Suspend(bool suspended);
};

}  // namespace Engine
