#pragma once
// The audio router that outlives scenes. It knows one global music player and one global effects
// player (set up by the boot scene) and, for the current scene, at most one music and one effects
// player, which register themselves at creation and are forgotten on every change of the active
// scene. Requests go to the scene's player when there is one, else to the global one.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "foundation/Bgm.h"
#include "foundation/Sfx.h"

class GlobalAudio : public Engine::Component {
  ENGINE_COMPONENT(GlobalAudio)

  /// The router; when there is none, makes an object "Audio" carrying one.
  static GlobalAudio* Share();

  /// Becomes the router, is kept across scene loads and forgets the scene players whenever the
  /// active scene changes (before the new scene's objects are made).
  void Awake() override;
  void OnDestroy() override;
  /// Mutes the music group exactly while the music switch is off and the effects group while the
  /// sound switch is off: every source of the game plays into one of the two.
  void Update() override;

  /// The scene's music player when set, else the global one (may be null).
  Bgm* BGM() const { return sceneBgm ? sceneBgm.Get() : globalBgm.Get(); }
  /// The scene's effects player when set, else the global one (may be null).
  Sfx* SFX() const { return sceneSfx ? sceneSfx.Get() : globalSfx.Get(); }

  /// Gives both clips to the scene's and to the global music player, to each that exists.
  void SetBgm(Engine::AudioClipPtr intro, Engine::AudioClipPtr loop);
  void PlayBgm();
  void PlaySfx(const Engine::AudioClipPtr& clip);
  /// Stops the chosen music player, takes its clip off its source and forgets its clips; stops
  /// its routines (the fade too) when it was ever played.
  void StopBgm();
  void PauseBgm();
  void ResumeBgm();

  static inline Engine::Handle<GlobalAudio> _ptr;
  Engine::Handle<Sfx> globalSfx;
  Engine::Handle<Sfx> sceneSfx;
  Engine::Handle<Bgm> globalBgm;
  Engine::Handle<Bgm> sceneBgm;

 private:
  int sceneSubscription = 0;
};
