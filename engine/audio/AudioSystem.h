#pragma once
// The mixer behind every audio source, and the backend that drives it.
//
// Each audio source owns one channel: its own clip (the main voice) and the one-shots layered on
// top. Audio runs in real time: voices advance by unscaled time, whatever the game's time scale.
//   - The null backend (headless, tests) hears nothing: at every frame's poll it moves each voice
//     on by the frame's unscaled time, and a voice that is not looping ends after its clip.
//   - A device backend (the SDL window's) pulls samples through Mix from its own audio thread;
//     it must take its device lock in Lock/Unlock so the main thread's changes never race a mix.
//
// Every source sends its sound to an output group (music or effects, like a mixer group) with a
// mute of its own, so the game can silence a whole kind of sound in one place. The mix has
// headroom for stacked sounds: copies of one clip started together sound at most twice, and a
// limiter holds the sum under the ceiling (engine/README.md, "Sound").

#include <memory>

namespace Engine {

/// The output group a source plays into. None is a source nobody has assigned: it only follows
/// the master volume.
enum class AudioGroup { None, Music, Effects };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// True when the backend moves voices on itself (by calling Mix); false for the null backend,
  /// whose voices the frame's poll moves.
  virtual bool pullsSamples() const = 0;
  /// Begins pulling samples; called by AudioSystem::SetBackend once the backend is in use.
  virtual void Start() {}
  /// Guards the mixer's state against the backend's thread.
  virtual void Lock() {}
  virtual void Unlock() {}
};

class AudioSystem {
 public:
  /// Uses a backend from now on; null goes back to the null backend. Voices keep playing.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();

  /// Mixes `frames` mono samples at `sampleRate` into `out` (which the caller cleared) and moves
  /// the voices on by that much. Of the copies of one clip starting in this call at the same
  /// speed, two sound and the rest are let go. Where the sum would pass kMixCeiling, the limiter
  /// turns it down at once and back up over kLimiterRelease seconds; a sum that stays under the
  /// ceiling passes unchanged. Called by device backends under their lock.
  static void Mix(float* out, int frames, int sampleRate);
  /// The loudest sample the mix gives (a little under full scale, so it never sits at the rails).
  static constexpr float kMixCeiling = 0.95f;
  /// Seconds for the limiter's gain to recover most of the way (1/e of the reduction left).
  static constexpr float kLimiterRelease = 0.2f;
  /// Copies of one clip that may start in one mix.
  static constexpr int kSameClipStarts = 2;

  /// Voices sounding now (main voices and one-shots, paused ones not counted).
  static int playingVoiceCount();
  /// Master volume 0..1 over every source.
  static void SetMasterVolume(float volume);
  static float masterVolume();
  /// Silences (or lets sound again) every source of a group, from the next mix on. The None
  /// group cannot be muted.
  static void SetGroupMute(AudioGroup group, bool mute);
  static bool groupMute(AudioGroup group);

  // ---- channels, for AudioSource ----
  struct ChannelState;
  static int OpenChannel();
  static void CloseChannel(int channel);
  static ChannelState* Channel(int channel);

  /// Holds the backend's lock for a scope.
  class Guard {
   public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  };
};

}  // namespace Engine
