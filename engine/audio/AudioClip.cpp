#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Application.h"

namespace Engine {
namespace {

int& Unloads() {
  static int n = 0;
  return n;
}

constexpr float kPi = 3.14159265358979f;

int& Made() {
  static int n = 0;
  return n;
}

struct SampleKey {
  std::string name;
  int waveform;
  float frequency, amplitude;
  int sampleRate, samples;
  auto operator<=>(const SampleKey&) const = default;
};

// The samples of each recipe while a clip (or a playing voice) holds them: a scene's sounds go
// with the scene, and a clip unloaded (the music's intro once it has played) gives its samples
// back unless a clip made alike still holds them.
std::map<SampleKey, std::weak_ptr<const AudioSamples>>& Cache() {
  static std::map<SampleKey, std::weak_ptr<const AudioSamples>> cache;
  return cache;
}

// Clips created since the last frame, whose samples are made at the next poll or scene change:
// ahead of their first play, off the frames of the battle.
std::vector<std::weak_ptr<AudioClip>>& Waiting() {
  static std::vector<std::weak_ptr<AudioClip>> waiting;
  return waiting;
}

struct Preparer final : EngineSystem {
  void OnPoll(float) override { AudioClip::PrepareNew(); }
  void OnSceneChanged() override { AudioClip::PrepareNew(); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, AudioWaveform waveform, float frequency, float seconds,
                                             int sampleRate, float amplitude) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->waveform_ = waveform;
  c->frequency_ = std::max(0.f, frequency);
  c->amplitude_ = std::clamp(amplitude, 0.f, 1.f);
  c->sampleRate_ = sampleRate > 0 ? sampleRate : 22050;
  c->sampleCount_ = static_cast<int>(std::lround(std::max(0.f, seconds) * static_cast<float>(c->sampleRate_)));
  static bool registered = [] {
    Application::AddSystem(new Preparer());  // never freed, like the engine's other systems
    return true;
  }();
  (void)registered;
  Waiting().push_back(c);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, int sampleRate, float amplitude) {
  return Create(std::move(name), AudioWaveform::Sine, frequency, seconds, sampleRate, amplitude);
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, int sampleRate, float amplitude) {
  return Create(std::move(name), AudioWaveform::Noise, 0, seconds, sampleRate, amplitude);
}

std::shared_ptr<const AudioSamples> AudioClip::Synthesize() const {
  auto samples = std::make_shared<AudioSamples>(static_cast<size_t>(sampleCount_));
  // Noise from the clip's name, so a clip sounds the same every time it is made.
  std::uint32_t seed = 2166136261u;
  for (char ch : name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
  if (!seed) seed = 1;
  float rate = static_cast<float>(sampleRate_);
  int fade = std::min(sampleCount_ / 2, static_cast<int>(rate * 0.005f));  // 5 ms against clicks
  for (int i = 0; i < sampleCount_; ++i) {
    float t = static_cast<float>(i) / rate;
    float phase = frequency_ * t - std::floor(frequency_ * t);
    float v = 0;
    switch (waveform_) {
      case AudioWaveform::Sine: v = std::sin(2 * kPi * phase); break;
      case AudioWaveform::Square: v = phase < 0.5f ? 1.f : -1.f; break;
      case AudioWaveform::Triangle: v = 4 * std::fabs(phase - 0.5f) - 1; break;
      case AudioWaveform::Noise:
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        v = static_cast<float>(seed) / 2147483648.f - 1.f;
        v *= std::exp(-4.f * static_cast<float>(i) / static_cast<float>(std::max(1, sampleCount_)));
        break;
      case AudioWaveform::Silence: v = 0; break;
    }
    float env = 1;
    if (fade > 0) env = std::min({1.f, static_cast<float>(i) / static_cast<float>(fade),
                                  static_cast<float>(sampleCount_ - 1 - i) / static_cast<float>(fade)});
    (*samples)[static_cast<size_t>(i)] =
        static_cast<std::int16_t>(std::lround(std::clamp(v * amplitude_ * env, -1.f, 1.f) * kSampleScale));
  }
  ++Made();
  return samples;
}


bool AudioClip::LoadAudioData() {
  if (data_) return true;
  data_ = Samples();
  return true;
}

std::shared_ptr<const AudioSamples> AudioClip::Samples() const {
  // A clip is its recipe: clips made alike (every scene build makes its own) share one set of
  // samples, made once in the process.
  SampleKey key{name, static_cast<int>(waveform_), frequency_, amplitude_, sampleRate_, sampleCount_};
  auto& made = Cache();
  auto it = made.find(key);
  if (it != made.end()) {
    if (auto held = it->second.lock()) return held;
    made.erase(it);
  }
  auto samples = Synthesize();
  made.emplace(std::move(key), samples);
  // Recipes nobody holds any more leave the map now and then.
  if (made.size() > 256)
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  return samples;
}

void AudioClip::PrepareNew() {
  auto& waiting = Waiting();
  if (waiting.empty()) return;
  std::vector<std::weak_ptr<AudioClip>> clips;
  clips.swap(waiting);
  for (auto& weak : clips)
    if (auto clip = weak.lock()) clip->prepared_ = clip->Samples();
}

int AudioClip::madeCount() { return Made(); }

bool AudioClip::UnloadAudioData() {
  ++Unloads();
  data_.reset();
  prepared_.reset();
  return true;
}

std::shared_ptr<const AudioSamples> AudioClip::data() {
  LoadAudioData();
  return data_;
}

int AudioClip::unloadCount() { return Unloads(); }

}  // namespace Engine
