/*
 * Keeps a source's settings in its own fields and mirrors them into a mixer channel, which is
 * opened on the first play and given back on destruction. Setters store first and then push, so a
 * source that has never played simply holds its values until a channel exists. Playing fills a
 * voice in that channel; the mix or the frame's poll then moves it on and ends it. Channel state
 * is touched only under the guard, since a device backend mixes on its own thread.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Channel.h"
#include "engine/core/Log.h"

namespace Engine {

// channel_ stays -1, so the copy opens a channel of its own; with a shared index, destroying one
// source would close the other's channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      output_(other.output_) {}

AudioSource::~AudioSource() {
  if (channel_ >= 0) AudioSystem::CloseChannel(channel_);
}

int AudioSource::Channel() {
  if (channel_ < 0) {
    channel_ = AudioSystem::OpenChannel();
    // A fresh channel holds default settings, so those set before the first play are copied in
    // now.
    Push();
  }
  return channel_;
}

void AudioSource::Push() {
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(channel_)) {
    c->volume = volume_;
    c->pitch = pitch_;
    c->loop = loop_;
    c->mute = mute_;
    c->group = output_;
  }
}

bool AudioSource::Ready(const char* op) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource on \"") + name() + "\": " + op +
                    " on a disabled source plays nothing; enable the source and its object first.");
  return false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  // Only the main voice ends; one-shots already started play on.
  if (auto* c = AudioSystem::Channel(channel_)) c->main.active = false;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  Push();
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::clamp(p, 0.f, 3.f);
  Push();
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  Push();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  Push();
}

void AudioSource::SetOutput(AudioGroup group) {
  output_ = group;
  Push();
}

namespace {

// A voice of `clip`: its samples (loading a clip that was unloaded) when made or made within the
// budget of a play, else the clip to wait for, first of those being made: making a long clip in
// one go would stall the frame that plays it.
void Voice(const AudioClipPtr& clip, AudioVoice& v) {
  // While waitingFor is set the voice has no samples and stays at position 0, yet counts as
  // playing; the mixer's poll fills it in once the clip is made.
  v.waitingFor = AudioClip::MakeForPlay(clip) ? nullptr : clip;
  v.samples = v.waitingFor ? nullptr : clip->data();
}

}  // namespace

void AudioSource::Play() {
  if (!Ready("Play") || !clip_) return;
  // Opening a channel takes the guard itself, so this comes before the guard below; nesting them
  // could deadlock on a non-recursive lock.
  int ch = Channel();
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(ch)) {
    Voice(clip_, c->main);
    c->main.sampleRate = clip_->sampleRate();
    c->main.position = 0;
    c->main.volumeScale = 1;
    c->main.active = true;
    c->paused = false;
  }
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource on \"" + name() + "\": PlayOneShot without a clip.");
    return;
  }
  if (!Ready("PlayOneShot")) return;
  int ch = Channel();
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(ch)) {
    AudioVoice v;
    Voice(clip, v);
    v.sampleRate = clip->sampleRate();
    v.volumeScale = std::max(0.f, volumeScale);
    v.active = true;
    // The paused flag is left alone, so a one-shot added to a paused source waits for UnPause or
    // Play.
    c->oneShots.push_back(std::move(v));
  }
}

void AudioSource::Stop() {
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(channel_)) {
    c->main.active = false;
    // Voices are only flagged here; the next poll erases them and releases their samples on the
    // main thread.
    for (auto& v : c->oneShots) v.active = false;
    c->paused = false;
  }
}

void AudioSource::Pause() {
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(channel_)) c->paused = true;
}

void AudioSource::UnPause() {
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  if (auto* c = AudioSystem::Channel(channel_)) c->paused = false;
}

bool AudioSource::isPlaying() const {
  if (channel_ < 0) return false;
  AudioSystem::Guard guard;
  auto* c = AudioSystem::Channel(channel_);
  if (!c || c->paused) return false;
  if (c->main.active) return true;
  return std::any_of(c->oneShots.begin(), c->oneShots.end(), [](const AudioVoice& v) { return v.active; });
}

float AudioSource::time() const {
  if (channel_ < 0) return 0;
  AudioSystem::Guard guard;
  auto* c = AudioSystem::Channel(channel_);
  if (!c || !c->main.active) return 0;
  // Position counts clip samples, so pitch does not enter: 11025 at a rate of 22050 is 0.5
  // seconds.
  return static_cast<float>(c->main.position / c->main.sampleRate);
}

void AudioSource::SetTime(float seconds) {
  if (channel_ < 0) return;
  AudioSystem::Guard guard;
  // A time past the end is not clamped: 3 seconds into a looping 2-second clip wraps to 1 second,
  // while a clip that does not loop ends.
  if (auto* c = AudioSystem::Channel(channel_))
    if (c->main.active) c->main.position = std::max(0.f, seconds) * static_cast<double>(c->main.sampleRate);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (channel_ >= 0) AudioSystem::CloseChannel(channel_);
  // Keeps the destructor from closing the index again, when another source may already have reused
  // it.
  channel_ = -1;
}

}  // namespace Engine
