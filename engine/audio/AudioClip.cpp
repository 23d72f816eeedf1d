#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/core/Application.h"

namespace Engine {

// What makes a clip's samples: clips alike in all of it share them.
struct AudioRecipe {
  std::string name;
  int waveform;
  float frequency, amplitude;
  int sampleRate, samples;
  auto operator<=>(const AudioRecipe&) const = default;
};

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

// The samples of every recipe made so far: made once in the process and kept, so that a scene
// built again (every battle builds its own clips) finds them ready.
std::map<AudioRecipe, std::shared_ptr<const AudioSamples>>& Cache() {
  static std::map<AudioRecipe, std::shared_ptr<const AudioSamples>> cache;
  return cache;
}

// Clips created and not made yet, oldest first: each frame's poll makes some of them, ahead of
// their first play, a share at a time so that no frame (least of all the one that builds a
// scene) pays for them all.
std::vector<std::weak_ptr<AudioClip>>& Waiting() {
  static std::vector<std::weak_ptr<AudioClip>> waiting;
  return waiting;
}

// The time a poll (or a play of a clip not made yet) spends making samples: a budget of time, not
// of samples, so that a slower machine spreads them over more frames instead of paying more in
// each.
double& PrepareSeconds() {
  static double seconds = 0.0003;
  return seconds;
}

// The clip being made, when the last call's time ended inside it.
AudioClip::Partial& Current() {
  static AudioClip::Partial partial;
  return partial;
}

struct Preparer final : EngineSystem {
  void OnPoll(float) override { AudioClip::PrepareFor(PrepareSeconds()); }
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

std::uint32_t AudioClip::NoiseSeed() const {
  // Noise from the clip's name, so a clip sounds the same every time it is made.
  std::uint32_t seed = 2166136261u;
  for (char ch : name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
  return seed ? seed : 1;
}

void AudioClip::SynthesizeRange(AudioSamples& samples, int from, int to, std::uint32_t& seed) const {
  float rate = static_cast<float>(sampleRate_);
  int fade = std::min(sampleCount_ / 2, static_cast<int>(rate * 0.005f));  // 5 ms against clicks
  for (int i = from; i < to; ++i) {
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
    samples[static_cast<size_t>(i)] =
        static_cast<std::int16_t>(std::lround(std::clamp(v * amplitude_ * env, -1.f, 1.f) * kSampleScale));
  }
}

std::shared_ptr<const AudioSamples> AudioClip::Synthesize() const {
  auto samples = std::make_shared<AudioSamples>(static_cast<size_t>(sampleCount_));
  std::uint32_t seed = NoiseSeed();
  SynthesizeRange(*samples, 0, sampleCount_, seed);
  ++Made();
  return samples;
}

bool AudioClip::LoadAudioData() {
  if (data_) return true;
  data_ = prepared_ ? prepared_ : Samples();
  return true;
}

AudioRecipe AudioClip::Key() const {
  return AudioRecipe{name, static_cast<int>(waveform_), frequency_, amplitude_, sampleRate_, sampleCount_};
}

std::shared_ptr<const AudioSamples> AudioClip::Samples() const {
  // A clip is its recipe: clips made alike (every scene build makes its own) share one set of
  // samples, made once in the process.
  AudioRecipe key = Key();
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto samples = Synthesize();
  cache.emplace(std::move(key), samples);
  return samples;
}

void AudioClip::PrepareNew() { PrepareFor(-1); }

bool AudioClip::SamplesReady() const { return data_ || prepared_ || Cache().count(Key()); }

void AudioClip::SetPrepareSeconds(double seconds) { PrepareSeconds() = seconds; }
double AudioClip::prepareSeconds() { return PrepareSeconds(); }

bool AudioClip::MakeForPlay(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->SamplesReady()) return true;
  // First in line: a clip half made gives way (and starts over at its turn).
  Partial& partial = Current();
  if (std::shared_ptr<AudioClip> other = partial.clip.lock(); other != clip) {
    if (other) Waiting().insert(Waiting().begin(), other);
    partial = {};
    Waiting().insert(Waiting().begin(), clip);
  }
  Prepare(PrepareSeconds(), clip.get());
  return clip->SamplesReady();
}

void AudioClip::PrepareFor(double seconds) { Prepare(seconds, nullptr); }

void AudioClip::Prepare(double seconds, const AudioClip* until) {
  Partial& partial = Current();
  auto& waiting = Waiting();
  auto& cache = Cache();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  bool madeAPiece = false;
  // At least one piece a call, so that every clip is made however slow the machine.
  auto timeLeft = [&] {
    return seconds < 0 || !madeAPiece || std::chrono::duration<double>(Clock::now() - start).count() < seconds;
  };
  while (timeLeft()) {
    std::shared_ptr<AudioClip> clip = partial.clip.lock();
    if (!clip) {
      partial = {};
      if (waiting.empty()) break;
      clip = waiting.front().lock();
      waiting.erase(waiting.begin());
      if (!clip || clip->prepared_ || clip->data_) continue;
      if (auto it = cache.find(clip->Key()); it != cache.end()) {
        clip->prepared_ = it->second;  // already made: costs nothing
        continue;
      }
      partial.clip = clip;
      partial.samples = std::make_shared<AudioSamples>(static_cast<size_t>(clip->sampleCount_));
      partial.seed = clip->NoiseSeed();
    }
    if (clip->prepared_ || clip->data_) {  // made in full meanwhile
      partial = {};
      continue;
    }
    if (partial.next > 0)
      if (auto it = cache.find(clip->Key()); it != cache.end()) {  // a clip alike was made meanwhile
        clip->prepared_ = it->second;
        partial = {};
        continue;
      }
    int to = std::min(clip->sampleCount_, partial.next + kPreparePiece);
    clip->SynthesizeRange(*partial.samples, partial.next, to, partial.seed);
    madeAPiece = true;
    partial.next = to;
    if (partial.next < clip->sampleCount_) continue;
    ++Made();
    clip->prepared_ = cache.emplace(clip->Key(), std::move(partial.samples)).first->second;
    partial = {};
    if (clip.get() == until) break;
  }
}

int AudioClip::madeCount() { return Made(); }

bool AudioClip::UnloadAudioData() {
  ++Unloads();
  data_.reset();
  return true;
}

std::shared_ptr<const AudioSamples> AudioClip::data() {
  LoadAudioData();
  return data_;
}

int AudioClip::unloadCount() { return Unloads(); }

}  // namespace Engine
