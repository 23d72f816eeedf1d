/*
 * Plays clips as one-shots on a source that is looked up when first needed. Update sets the
 * source's volume afresh from `volume` and the session multiplier, and Play may randomise volume
 * and pitch just before the sound.
 */
#include "foundation/Sfx.h"

#include "engine/core/Random.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Hooks.h"

using Engine::AudioSource;

void Sfx::Awake() {
  if (mapping) GlobalAudio::Share()->sceneSfx = this;
}

AudioSource* Sfx::Source() {
  if (!source) source = GetComponent<AudioSource>();
  return source.Get();
}

void Sfx::Update() {
  AudioSource* s = Source();
  if (!s) return;
  s->SetMute(Hooks::Read(Hooks::volume_Sfx) <= 0);
  s->SetVolume(volume * Hooks::Read(Hooks::SfxMultiple));
}

void Sfx::Play(const Engine::AudioClipPtr& clip, float vol) {
  if (vol <= 0) return;
  AudioSource* s = Source();
  if (!s || !clip) return;
  Random(randomVolume, randomPitch);
  s->SetEnabled(true);
  s->PlayOneShot(clip, vol);
}

void Sfx::Random(bool vol, bool pitch) {
  AudioSource* s = Source();
  if (!s) return;
  // Scales the current volume, so two draws of 0.5 before the next Update leave a quarter of it.
  if (vol) s->SetVolume(s->volume() * Engine::Random::Range(volumeMin, volumeMax));
  if (pitch) s->SetPitch(Engine::Random::Range(pitchMin, pitchMax));
}
