#pragma once
// Audio clips. The game has no recorded sounds yet: a clip is a placeholder generated in code, a
// tone or a noise burst of a given length. Clips are assets shared by pointer.
//
// A clip's samples are made once per recipe (name, waveform, frequency, amplitude, rate, length)
// in the process and kept: clips made alike, in this scene or a later one, share them. A clip
// created now is made by one of the next frames' polls (a fraction of a millisecond of the
// waiting clips each frame, never on the frame that changes the scene), ahead of its first play;
// a clip played before that is made first, at once as far as the same budget goes, and plays
// from its start once made (a source plays it, silently, meanwhile). A clip can drop its hold on them (UnloadAudioData); played again, it takes
// the kept samples and plays normally.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AudioRecipe;

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };
enum class AudioWaveform { Sine, Square, Triangle, Noise, Silence };

/// A clip's samples: mono, 16 bits, full scale at +-kSampleScale (a CD's depth, in half the room
/// of floats).
using AudioSamples = std::vector<std::int16_t>;
inline constexpr float kSampleScale = 32767.f;

class AudioClip {
 public:
  std::string name;

  /// A tone of `frequency` Hz with short fades at both ends.
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, int sampleRate = 22050,
                                         float amplitude = 0.4f);
  /// A burst of noise that dies away over its length.
  static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, int sampleRate = 22050, float amplitude = 0.4f);
  static std::shared_ptr<AudioClip> Create(std::string name, AudioWaveform waveform, float frequency, float seconds,
                                           int sampleRate = 22050, float amplitude = 0.4f);

  /// Seconds.
  float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }
  /// Sample frames in the clip.
  int samples() const { return sampleCount_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return 1; }
  float toneFrequency() const { return frequency_; }
  AudioWaveform waveform() const { return waveform_; }

  AudioDataLoadState loadState() const { return data_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded; }
  /// Makes the samples now. True when they are there.
  bool LoadAudioData();
  /// Drops the clip's hold on its samples (they stay made for the next play). Counted in
  /// unloadCount().
  bool UnloadAudioData();
  /// The samples, made first when unloaded.
  std::shared_ptr<const AudioSamples> data();

  /// Unloads of any clip so far in this run.
  static int unloadCount();
  /// Sets of samples made so far in this run (one per recipe).
  static int madeCount();
  /// Makes the samples of every clip waiting for them.
  static void PrepareNew();
  /// Samples made in one go between looks at the clock.
  static constexpr int kPreparePiece = 1024;
  /// Makes waiting clips' samples, oldest first, kPreparePiece at a time, until `seconds` of real
  /// time have passed (at least one piece a call, a long clip over several calls; everything when
  /// negative). Each frame's poll calls it with a fraction of a millisecond.
  static void PrepareFor(double seconds);
  /// True when the samples are made (data() then costs nothing).
  bool SamplesReady() const;
  /// Seconds of real time that each frame's poll, and each play of a clip not made yet, spends
  /// making samples (0.3 ms; negative: no limit, everything made at once).
  static void SetPrepareSeconds(double seconds);
  static double prepareSeconds();
  /// A clip asked to play: made first of all, for up to the budget above. True when made; else
  /// the next polls go on with it before any other.
  static bool MakeForPlay(const std::shared_ptr<AudioClip>& clip);

 private:
  /// Makes waiting clips' samples as PrepareFor does, stopping early once `until` is made.
  static void Prepare(double seconds, const AudioClip* until);

 public:
  struct Partial;

 private:
  /// The recipe's samples, made now unless already made.
  std::shared_ptr<const AudioSamples> Samples() const;
  std::shared_ptr<const AudioSamples> Synthesize() const;
  /// Samples [from, to) into `samples`; `seed` carries the noise from one range to the next.
  void SynthesizeRange(AudioSamples& samples, int from, int to, std::uint32_t& seed) const;
  std::uint32_t NoiseSeed() const;
  AudioRecipe Key() const;

  AudioWaveform waveform_ = AudioWaveform::Sine;
  float frequency_ = 440;
  float amplitude_ = 0.4f;
  int sampleRate_ = 22050;
  int sampleCount_ = 0;
  std::shared_ptr<const AudioSamples> data_;
  std::shared_ptr<const AudioSamples> prepared_;  // made ahead of the first play; not "loaded"
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// A clip whose samples are being made over several polls.
struct AudioClip::Partial {
  std::weak_ptr<AudioClip> clip;
  std::shared_ptr<AudioSamples> samples;
  int next = 0;
  std::uint32_t seed = 0;
};

}  // namespace Engine
