#pragma once
// The music player: an optional intro once, then a loop for ever, at a volume that can glide to a
// share of its normal level in real time (so it also fades while the game is paused).

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class Bgm : public Engine::Component {
  ENGINE_COMPONENT(Bgm)

  /// With `mapping`, registers as the router's scene music player.
  void Awake() override;
  /// Keeps the source muted exactly while the music switch is off.
  void Update() override;

  /// Sets the normal volume (`volume` x the session's multiplier x 0.6), enables the player and
  /// starts the intro, then the loop. A second Play starts over.
  void Play();
  /// Glides the source's volume to `vol` (0 to 1) of the normal volume at `fadeSpeed` per second
  /// of real time; replaces a running fade.
  void FadeTo(float vol);

  /// The object's audio source, looked up when missing (may be null).
  Engine::AudioSource* Source();

  Engine::Handle<Engine::AudioSource> source;
  float volume = 1;
  Engine::AudioClipPtr intro;  ///< played once before the loop; dropped after use
  Engine::AudioClipPtr loop;
  float keepVolume = 1;   ///< the normal volume set by Play
  float playVolume = 1;   ///< the volume a fade moves towards
  float fadeSpeed = 2.5f; ///< volume units per second of real time
  bool mapping = false;   ///< register as the scene music player at creation
  Engine::RoutineHandle coro;
  Engine::RoutineHandle coroFade;

 private:
  Engine::Routine IntroThenLoop();
  Engine::Routine RollVolumn();
};
