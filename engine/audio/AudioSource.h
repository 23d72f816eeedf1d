#pragma once
// Audio sources: a component that plays its clip, and one-shots on top of it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace Engine {

class AudioSource final : public Component {
  ENGINE_COMPONENT(AudioSource)

  AudioSource() = default;
  /// A copy has the same settings and clip and plays nothing yet.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  /// Starts the clip when the source becomes enabled and active.
  bool playOnAwake = true;

  const AudioClipPtr& clip() const { return clip_; }
  /// Changing the clip stops the one that plays.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Playback rate: 2 plays twice as fast and an octave higher; 0 holds the sound still.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  /// A muted source goes on playing, silently.
  void SetMute(bool mute);
  AudioGroup output() const { return output_; }
  /// The group the source plays into (its mute silences the source too); set where the source
  /// is made.
  void SetOutput(AudioGroup group);

  /// Plays the clip from its start (again, when it already plays). Refused with a warning on a
  /// disabled source.
  void Play();
  /// Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of whatever plays, at volume x volumeScale; the source's own clip
  /// is not touched.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  /// The clip or a one-shot sounds (false while paused).
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Ready(const char* op) const;
  int Channel();
  void Push();

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  AudioGroup output_ = AudioGroup::None;
  int channel_ = -1;
};

}  // namespace Engine
