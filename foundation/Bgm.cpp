/*
 * Plays an intro clip and then a looping clip on one audio source, and glides its volume. Play
 * sets keepVolume and starts the clip routine; FadeTo only moves the target playVolume, which a
 * second routine approaches frame by frame. Muting is separate from volume, so switching music off
 * leaves a fade's progress alone.
 */
#include "foundation/Bgm.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Hooks.h"

using Engine::AudioSource;
using Engine::Debug;

void Bgm::Awake() {
  Debug::Log(std::string("Bgm mapping: ") + (mapping ? "true" : "false"));
  if (!mapping) return;
  GlobalAudio::Share()->sceneBgm = this;
  Debug::Log("Scene BGM: " + name());
}

AudioSource* Bgm::Source() {
  if (!source) source = GetComponent<AudioSource>();
  return source.Get();
}

void Bgm::Update() {
  if (AudioSource* s = Source()) s->SetMute(Hooks::Read(Hooks::volume_Bgm) <= 0);
}

void Bgm::Play() {
  AudioSource* s = Source();
  // With volume 0.5 and a multiplier of 1 this gives 0.3, and FadeTo(0.5) would then aim for 0.15.
  keepVolume = volume * Hooks::Read(Hooks::BgmMultiple) * 0.6f;
  if (s) s->SetVolume(keepVolume);
  playVolume = keepVolume;
  SetEnabled(true);
  // Two intro routines on one source would each hand the loop over when the intro ends.
  if (coro) StopCoroutine(coro);
  coro = StartCoroutine(IntroThenLoop());
}

Engine::Routine Bgm::IntroThenLoop() {
  if (AudioSource* s = Source()) {
    // The wait below ends when the source stops playing, which a looping intro would never do.
    s->SetLoop(false);
    s->Stop();
    if (const Engine::AudioClipPtr& held = s->clip()) held->UnloadAudioData();
  }
  if (intro) {
    if (AudioSource* s = Source()) {
      s->SetClip(intro);
      s->Play();
    }
    Debug::Log("Play BGM intro");
    while (AudioSource* s = Source()) {
      if (!s->isPlaying()) break;
      co_yield nullptr;
    }
    if (intro) intro->UnloadAudioData();
    // With the intro dropped, a later Play goes straight to the loop.
    intro = nullptr;
  }
  if (loop) {
    if (AudioSource* s = Source()) {
      s->SetLoop(true);
      s->SetClip(loop);
      Debug::Log("Play BGM Loop");
      s->Play();
    }
  } else {
    SetEnabled(false);
  }
}

void Bgm::FadeTo(float vol) {
  playVolume = keepVolume * Engine::Mathf::Clamp01(vol);
  if (coroFade) StopCoroutine(coroFade);
  coroFade = StartCoroutine(RollVolumn());
}

Engine::Routine Bgm::RollVolumn() {
  Source();
  while (true) {
    co_yield Engine::WaitForEndOfFrame{};
    AudioSource* s = Source();
    if (!s) continue;
    float current = s->volume();
    if (current == playVolume) break;
    float step = Engine::Time::unscaledDeltaTime() * fadeSpeed;
    float diff = playVolume - current;
    // Landing exactly on the target within one step is what lets the equality test above end the
    // routine. At fadeSpeed 2.5, a 0.02 second frame moves the volume by 0.05.
    s->SetVolume(Engine::Mathf::Abs(diff) <= step ? playVolume : current + (diff > 0 ? step : -step));
  }
}
