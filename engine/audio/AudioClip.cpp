#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

int& Unloads() {
  static int n = 0;
  return n;
}

constexpr float kPi = 3.14159265358979f;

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
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, int sampleRate, float amplitude) {
  return Create(std::move(name), AudioWaveform::Sine, frequency, seconds, sampleRate, amplitude);
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, int sampleRate, float amplitude) {
  return Create(std::move(name), AudioWaveform::Noise, 0, seconds, sampleRate, amplitude);
}

bool AudioClip::LoadAudioData() {
  if (data_) return true;
  auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(sampleCount_));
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
    (*samples)[static_cast<size_t>(i)] = v * amplitude_ * env;
  }
  data_ = std::move(samples);
  return true;
}

bool AudioClip::UnloadAudioData() {
  ++Unloads();
  data_.reset();
  return true;
}

std::shared_ptr<const std::vector<float>> AudioClip::data() {
  LoadAudioData();
  return data_;
}

int AudioClip::unloadCount() { return Unloads(); }

}  // namespace Engine
