#pragma once
// The sound-effect player: clips as overlapping one-shots on one source, with optional random
// volume and pitch. The hero's and some bosses' sound sets derive from it.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class Sfx : public Engine::Component {
  ENGINE_COMPONENT(Sfx)

  /// With `mapping`, registers as the router's scene effects player.
  void Awake() override;
  /// Mutes the source exactly while the sound switch is off and sets its volume to `volume` x
  /// the session's multiplier (undoing last frame's random volume).
  void Update() override;

  void Play(const Engine::AudioClipPtr& clip) { Play(clip, 1); }
  /// Plays the clip once on top of whatever plays, at `vol` x the source's volume; nothing when
  /// `vol` is 0 or less.
  void Play(const Engine::AudioClipPtr& clip, float vol);
  /// Scales the source's volume by a random factor and/or draws a random pitch.
  void Random(bool vol, bool pitch);

  /// The object's audio source, looked up when missing (may be null).
  Engine::AudioSource* Source();

  Engine::Handle<Engine::AudioSource> source;
  float volume = 1;
  bool randomVolume = false;
  float volumeMin = 0;
  float volumeMax = 1;
  bool randomPitch = false;
  float pitchMin = 0;
  float pitchMax = 1;
  bool mapping = false;  ///< register as the scene effects player at creation
};
