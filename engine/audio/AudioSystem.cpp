#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/Channel.h"
#include "engine/core/Application.h"

namespace Engine {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool pullsSamples() const override { return false; }
};

// Moves a voice on by `step` clip samples; false once a voice that does not loop has ended.
bool AdvanceVoice(AudioVoice& v, double step, bool loop) {
  if (!v.active || !v.samples) return false;
  double n = static_cast<double>(v.samples->size());
  v.position += step;
  if (v.position < n) return true;
  if (loop && n > 0) {
    v.position = std::fmod(v.position, n);
    return true;
  }
  v.active = false;
  return false;
}

// A clip at one speed that voices start playing in this mix, and how many of them.
struct SameStart {
  const AudioSamples* samples = nullptr;
  double step = 0;
  int count = 0;
};

class Mixer final : public EngineSystem {
 public:
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  std::vector<AudioSystem::ChannelState> channels;
  float master = 1;
  std::array<bool, 3> groupMutes{};
  float limiterCut = 0;  // the limiter's reduction of the gain, carried from one mix to the next
  std::array<SameStart, 32> starts{};  // the audio thread's own table, made once
  bool registered = false;

  float Gain(const AudioSystem::ChannelState& c) const {
    return c.mute || groupMutes[static_cast<size_t>(c.group)] ? 0.f : c.volume * master;
  }

  // Copies of one clip started together add up in phase: one sound, only louder, that would sit
  // at the rails. Past kSameClipStarts copies (at the same speed, heard at all) the rest are let
  // go before they sound.
  void LetGoOfSameStarts(int sampleRate) {
    size_t used = 0;
    auto start = [&](AudioVoice& v, double step, float gain) {
      if (!v.active || !v.samples || v.position != 0 || step <= 0 || gain <= 0) return;
      for (size_t i = 0; i < used; ++i) {
        SameStart& s = starts[i];
        if (s.samples != v.samples.get() || s.step != step) continue;
        if (s.count >= AudioSystem::kSameClipStarts) v.active = false;
        ++s.count;
        return;
      }
      if (used < starts.size()) starts[used++] = {v.samples.get(), step, 1};
    };
    for (auto& c : channels) {
      if (!c.used || c.paused) continue;
      float gain = Gain(c);
      double speed = std::max(0.f, c.pitch) / static_cast<double>(sampleRate);
      start(c.main, c.main.sampleRate * speed, gain);
      for (auto& v : c.oneShots) start(v, v.sampleRate * speed, gain * v.volumeScale);
    }
  }

  // A peak limiter without look-ahead: the gain drops at once to what keeps a sample at the
  // ceiling and recovers exponentially; at 1 it leaves the samples as they are. It keeps the
  // reduction (1 - gain), which float holds finely where the gain is close to 1.
  void Limit(float* out, int frames, int sampleRate) {
    const float keep = std::exp(-1.f / (AudioSystem::kLimiterRelease * static_cast<float>(sampleRate)));
    float cut = limiterCut;
    for (int i = 0; i < frames; ++i) {
      if (cut > 0) cut = cut * keep < 1e-5f ? 0.f : cut * keep;
      float level = std::fabs(out[i]);
      if (level * (1 - cut) > AudioSystem::kMixCeiling) cut = 1 - AudioSystem::kMixCeiling / level;
      if (cut > 0) out[i] *= 1 - cut;
    }
    limiterCut = cut;
  }

  void EnsureRegistered() {
    if (!registered) {
      Application::AddSystem(this);
      registered = true;
    }
  }

  void OnPoll(float unscaledDeltaTime) override {
    AudioSystem::Guard guard;
    bool advance = !backend->pullsSamples();
    // A voice whose clip has been made since it was asked to play starts from its beginning.
    auto arrive = [](AudioVoice& v) {
      if (!v.waitingFor || !v.active || !v.waitingFor->SamplesReady()) return;
      v.samples = v.waitingFor->data();
      v.waitingFor.reset();
    };
    for (auto& c : channels) {
      if (!c.used) continue;
      arrive(c.main);
      for (auto& v : c.oneShots) arrive(v);
      if (advance && !c.paused) {
        double p = std::max(0.f, c.pitch);
        if (c.main.active) AdvanceVoice(c.main, unscaledDeltaTime * c.main.sampleRate * p, c.loop);
        for (auto& v : c.oneShots)
          if (v.active) AdvanceVoice(v, unscaledDeltaTime * v.sampleRate * p, false);
      }
      // Ended voices let go of their samples here, on the main thread, never in a mix.
      std::erase_if(c.oneShots, [](const AudioVoice& v) { return !v.active; });
      if (!c.main.active && c.main.samples) c.main.samples.reset();
    }
  }

  void OnReset() override {
    AudioSystem::Guard guard;
    channels.clear();
    master = 1;
    groupMutes = {};
    limiterCut = 0;
  }
};

Mixer& M() {
  static Mixer m;
  return m;
}

}  // namespace

AudioSystem::Guard::Guard() { M().backend->Lock(); }
AudioSystem::Guard::~Guard() { M().backend->Unlock(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend's thread must be done before it goes: it is destroyed outside any lock.
  std::unique_ptr<AudioBackend> old = std::move(M().backend);
  M().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  old.reset();
  M().backend->Start();
}

AudioBackend& AudioSystem::backend() { return *M().backend; }

void AudioSystem::SetMasterVolume(float volume) {
  Guard guard;
  M().master = std::clamp(volume, 0.f, 1.f);
}

float AudioSystem::masterVolume() { return M().master; }

void AudioSystem::SetGroupMute(AudioGroup group, bool mute) {
  if (group == AudioGroup::None) return;
  Guard guard;
  M().groupMutes[static_cast<size_t>(group)] = mute;
}

bool AudioSystem::groupMute(AudioGroup group) { return M().groupMutes[static_cast<size_t>(group)]; }

void AudioSystem::Mix(float* out, int frames, int sampleRate) {
  if (frames <= 0 || sampleRate <= 0) return;
  Mixer& m = M();
  m.LetGoOfSameStarts(sampleRate);
  for (auto& c : m.channels) {
    if (!c.used || c.paused) continue;
    float pitch = std::max(0.f, c.pitch);
    auto play = [&](AudioVoice& v, float gain, bool loop) {
      if (!v.active || !v.samples || v.samples->empty()) return;
      const AudioSamples& s = *v.samples;
      double step = static_cast<double>(v.sampleRate) / sampleRate * pitch;
      double n = static_cast<double>(s.size());
      for (int i = 0; i < frames; ++i) {
        if (v.position >= n) {
          if (!loop) {
            v.active = false;
            return;
          }
          v.position = std::fmod(v.position, n);
        }
        // Linear interpolation between neighbouring samples.
        auto k = static_cast<size_t>(v.position);
        float frac = static_cast<float>(v.position - static_cast<double>(k));
        float a = s[k], b = k + 1 < s.size() ? s[k + 1] : (loop ? s[0] : 0);
        out[i] += (a + (b - a) * frac) * (gain / kSampleScale);
        v.position += step;
      }
    };
    float gain = m.Gain(c);
    play(c.main, gain, c.loop);
    for (auto& v : c.oneShots) play(v, gain * v.volumeScale, false);
  }
  m.Limit(out, frames, sampleRate);
}

int AudioSystem::playingVoiceCount() {
  Guard guard;
  int n = 0;
  for (auto& c : M().channels) {
    if (!c.used || c.paused) continue;
    n += c.main.active ? 1 : 0;
    for (auto& v : c.oneShots) n += v.active ? 1 : 0;
  }
  return n;
}

int AudioSystem::OpenChannel() {
  M().EnsureRegistered();
  Guard guard;
  auto& ch = M().channels;
  for (size_t i = 0; i < ch.size(); ++i)
    if (!ch[i].used) {
      ch[i] = ChannelState{};
      ch[i].used = true;
      return static_cast<int>(i);
    }
  ch.emplace_back();
  ch.back().used = true;
  return static_cast<int>(ch.size() - 1);
}

void AudioSystem::CloseChannel(int channel) {
  Guard guard;
  if (ChannelState* c = Channel(channel)) *c = ChannelState{};
}

AudioSystem::ChannelState* AudioSystem::Channel(int channel) {
  auto& ch = M().channels;
  if (channel < 0 || channel >= static_cast<int>(ch.size()) || !ch[static_cast<size_t>(channel)].used) return nullptr;
  return &ch[static_cast<size_t>(channel)];
}

}  // namespace Engine
