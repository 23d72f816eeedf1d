#include "engine/window/SdlAudio.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The device of the backend in use (0 without one).
SDL_AudioDeviceID openDevice = 0;

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {}
  ~SdlAudioBackend() override {
    if (!device_) return;
    if (openDevice == device_) openDevice = 0;
    SDL_PauseAudioDevice(device_, 1);
    SDL_CloseAudioDevice(device_);
  }
  const char* name() const override { return "sdl"; }
  bool pullsSamples() const override { return true; }
  void Lock() override { SDL_LockAudioDevice(device_); }
  void Unlock() override { SDL_UnlockAudioDevice(device_); }
  void Start() override { SDL_PauseAudioDevice(device_, 0); }

  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(sizeof(float));
    // The mix holds itself under full scale (its limiter): the samples go out as they are.
    AudioSystem::Mix(out, frames, self->rate_);
  }

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
};

}  // namespace

std::unique_ptr<AudioBackend> SdlAudio::Open() {
  // The callback needs the backend's address before the device exists: open paused, then start.
  auto holder = std::make_unique<SdlAudioBackend>(0, 44100);
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = holder.get();
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent.");
    return nullptr;
  }
  holder->device_ = dev;
  holder->rate_ = have.freq;
  openDevice = dev;
  return holder;  // paused until AudioSystem::SetBackend starts it
}

void SdlAudio::Suspend(bool suspended) {
  if (openDevice) SDL_PauseAudioDevice(openDevice, suspended ? 1 : 0);
}

}  // namespace Engine
