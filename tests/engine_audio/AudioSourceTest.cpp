#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "support/World.h"

using namespace Engine;

namespace {

class AudioSourceTest : public test::HeadlessTest {
 protected:
  static AudioSource* Source(const char* name = "Sfx") {
    auto* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }

  // Frames until the source falls silent (at most `limit`).
  static int FramesUntilSilent(const AudioSource* s, int limit = 1000) {
    int frames = 0;
    while (s->isPlaying() && frames < limit) {
      Application::Step();
      ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST_F(AudioSourceTest, NullBackendStopsAfterTheClipsLengthInRealTime) {
  ASSERT_STREQ(AudioSystem::backend().name(), "null");
  struct Case {
    const char* what;
    float timeScale, pitch;
    int frames;  // at 60 frames a second
  };
  for (Case k : {Case{"plain", 1, 1, 30}, Case{"paused game", 0, 1, 30}, Case{"slow motion", 0.5f, 1, 30},
                 Case{"double pitch", 1, 2, 15}}) {
    SCOPED_TRACE(k.what);
    Application::Reset();
    Time::setTimeScale(k.timeScale);
    AudioSource* s = Source();
    s->SetClip(AudioClip::Tone("beep", 440, 0.5f));
    s->SetPitch(k.pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    int frames = FramesUntilSilent(s);
    EXPECT_NEAR(frames, k.frames, 1);
  }
}

TEST_F(AudioSourceTest, OneShotsLayerOnTopWithoutStoppingTheClip) {
  AudioSource* s = Source("Bgm");
  s->SetClip(AudioClip::Tone("intro", 220, 1));
  s->Play();
  s->PlayOneShot(AudioClip::Noise("hit", 0.1f));
  s->PlayOneShot(AudioClip::Noise("hit2", 0.2f), 0.5f);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 3);
  RunFor(0.3f);
  EXPECT_TRUE(s->isPlaying()) << "the clip plays on after the one-shots ended";
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 1);
  EXPECT_NEAR(s->time(), 0.3f, 0.02f);

  // A one-shot on a source without a clip of its own plays, and is what isPlaying sees.
  AudioSource* sfx = Source();
  sfx->PlayOneShot(AudioClip::Noise("puff", 0.25f));
  EXPECT_TRUE(sfx->isPlaying());
  RunFor(0.3f);
  EXPECT_FALSE(sfx->isPlaying());

  // Play again restarts the clip and keeps the layers; Stop ends them all.
  s->PlayOneShot(AudioClip::Noise("hit3", 1));
  s->Play();
  EXPECT_NEAR(s->time(), 0, 1e-6f);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopPauseAndMute) {
  AudioSource* s = Source();
  s->SetClip(AudioClip::Tone("loop", 330, 0.25f));
  s->SetLoop(true);
  s->Play();
  RunFor(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.25f);

  s->SetLoop(false);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  float t = s->time();
  RunFor(1);
  EXPECT_FLOAT_EQ(s->time(), t) << "a paused source holds its place";
  s->UnPause();
  s->SetMute(true);
  EXPECT_TRUE(s->isPlaying()) << "muted sources play on, silently";
  EXPECT_LE(FramesUntilSilent(s), 16);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndDisabledSourcesRefuse) {
  AudioSource* s = Source();
  s->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(s->volume(), 1);
  s->SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(s->volume(), 0);

  std::vector<std::string> warnings;
  int id = Debug::Subscribe([&](const LogEntry& e) {
    if (e.type == LogType::Warning) warnings.push_back(e.message);
  });
  s->SetClip(AudioClip::Tone("t", 440, 1));
  s->SetEnabled(false);
  s->Play();
  s->PlayOneShot(AudioClip::Tone("u", 440, 1));
  Debug::Unsubscribe(id);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(warnings.size(), 2u);

  // Disabling a playing source stops it; playOnAwake starts it again when enabled.
  s->SetEnabled(true);
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = true;
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, GeneratedSamplesAreMadeOnceAheadOfTheFirstPlay) {
  int made = AudioClip::madeCount();
  auto clip = AudioClip::Tone("ahead of play", 523, 0.25f);
  Engine::Application::Step(1.f / 60.f);
  EXPECT_EQ(AudioClip::madeCount(), made + 1) << "made at the frame after the clip was created";
  AudioSource* s = Source();
  s->SetClip(clip);
  s->Play();
  clip->UnloadAudioData();
  s->Play();
  // A scene built again makes the same clip again: it takes the samples already made.
  auto again = AudioClip::Tone("ahead of play", 523, 0.25f);
  EXPECT_EQ(again->data(), clip->data());
  EXPECT_NE(AudioClip::Tone("ahead of play", 659, 0.25f)->data(), clip->data()) << "another recipe, other samples";
  EXPECT_EQ(AudioClip::madeCount(), made + 2);
}

TEST_F(AudioSourceTest, SamplesAreMadeOnceAndKeptWhenNothingHoldsThem) {
  int made = AudioClip::madeCount();
  auto clip = AudioClip::Tone("scene sound", 392, 0.5f);
  auto alike = AudioClip::Tone("scene sound", 392, 0.5f);
  Application::Step(1.f / 60.f);  // both made ahead, as one set of samples
  EXPECT_EQ(AudioClip::madeCount(), made + 1);
  const AudioSamples* samples = clip->data().get();
  EXPECT_EQ(alike->data().get(), samples);
  alike.reset();  // the scene that held it is gone

  AudioSource* s = Source();
  s->SetClip(clip);
  s->Play();
  clip->UnloadAudioData();
  FramesUntilSilent(s);
  Application::Step();

  // Played again, the clip takes the samples made before and plays its whole length.
  s->Play();
  EXPECT_EQ(clip->data().get(), samples);
  EXPECT_NEAR(FramesUntilSilent(s), 30, 1);
  // A scene built again, once every clip of the first is gone: still the same samples.
  s->SetClip(nullptr);
  clip.reset();
  auto again = AudioClip::Tone("scene sound", 392, 0.5f);
  Application::Step();
  EXPECT_EQ(again->data().get(), samples);
  EXPECT_EQ(AudioClip::madeCount(), made + 1) << "made once in the process";
}

TEST_F(AudioSourceTest, AScenesSoundsAreMadeByTheFramesAfterItsChangeSomeEachFrame) {
  // No time to spend on them: a frame makes one piece of sound, as a machine too slow for more in
  // its budget does.
  AudioClip::SetPrepareSeconds(0);
  const int piecesPerSecond = (22050 + AudioClip::kPreparePiece - 1) / AudioClip::kPreparePiece;
  // Twelve seconds of noise that nothing has made yet, and a short tone played at the start.
  std::vector<AudioClipPtr> clips;
  AudioClipPtr first;
  SceneManager::Register("Sound Scene", [&] {
    for (int i = 0; i < 12; ++i)
      clips.push_back(AudioClip::Create("share " + std::to_string(i), AudioWaveform::Noise, 0, 1.f));
    first = AudioClip::Tone("share start", 600, 0.2f);
  });
  SceneManager::LoadScene("Sound Scene");
  int made = AudioClip::madeCount();
  Application::Step();
  ASSERT_EQ(clips.size(), 12u);
  EXPECT_EQ(AudioClip::madeCount(), made) << "nothing made on the frame that changes the scene";

  // A clip played before its turn plays at once, silent and still until it is made, and is made
  // before any other: its five pieces, one by the play and one a frame.
  AudioSource* s = Source();
  s->SetClip(first);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  int frames = 0;
  for (; !first->SamplesReady() && frames < 100; ++frames) {
    EXPECT_EQ(AudioClip::madeCount(), made) << "nothing else before it";
    EXPECT_EQ(s->time(), 0);
    Application::Step();
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(AudioClip::madeCount(), made + 1);
  Application::Step();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->time(), 0) << "under way once made";

  // The rest a piece a frame, each clip over several frames, none lost.
  frames = 1;
  for (; AudioClip::madeCount() < made + 13 && frames < 1000; ++frames) Application::Step();
  EXPECT_EQ(frames, 12 * piecesPerSecond);
  for (const AudioClipPtr& c : clips) EXPECT_EQ(c->data()->size(), 22050u);
  EXPECT_EQ(AudioClip::madeCount(), made + 13) << "all made ahead";
  SceneManager::ClearRegistry();
}

TEST_F(AudioSourceTest, AClipMadeOnePieceACallHasTheSamplesOfOneMadeAtOnce) {
  AudioClip::PrepareNew();  // nothing left waiting from before
  const float seconds = 2.5f * AudioClip::kPreparePiece / 22050.f;
  for (AudioWaveform wave : {AudioWaveform::Sine, AudioWaveform::Square, AudioWaveform::Triangle}) {
    SCOPED_TRACE(static_cast<int>(wave));
    auto clip = AudioClip::Create("piecewise", wave, 330, seconds);
    ASSERT_EQ(clip->samples(), static_cast<int>(std::lround(2.5f * AudioClip::kPreparePiece)));
    int made = AudioClip::madeCount();
    // No time to spend: each call makes one piece and stops.
    AudioClip::PrepareFor(0);
    AudioClip::PrepareFor(0);
    EXPECT_EQ(AudioClip::madeCount(), made) << "two pieces of three";
    AudioClip::PrepareFor(0);
    EXPECT_EQ(AudioClip::madeCount(), made + 1);
    // A tone's samples do not hang on its name: another name is made in one go when played.
    auto whole = AudioClip::Create("in one go", wave, 330, seconds);
    EXPECT_EQ(*whole->data(), *clip->data());
    EXPECT_EQ(AudioClip::madeCount(), made + 2);
  }
}

TEST_F(AudioSourceTest, UnloadedClipLoadsAgainWhenPlayed) {
  auto clip = AudioClip::Tone("intro", 440, 0.5f);
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  AudioSource* s = Source();
  s->SetClip(clip);
  s->Play();
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  int unloads = AudioClip::unloadCount();
  clip->UnloadAudioData();
  EXPECT_EQ(AudioClip::unloadCount(), unloads + 1);
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(s->isPlaying()) << "the playing voice keeps its samples";
  EXPECT_NEAR(FramesUntilSilent(s), 30, 1);
  s->Play();
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_NEAR(FramesUntilSilent(s), 30, 1);
}

TEST_F(AudioSourceTest, CopyPlaysOnItsOwn) {
  AudioSource* s = Source();
  s->SetClip(AudioClip::Tone("wind", 200, 0.5f));
  s->SetVolume(0.25f);
  s->Play();
  RunFor(0.25f);
  s->playOnAwake = true;
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(c->volume(), 0.25f);
  EXPECT_NEAR(c->time(), 0, 1e-6f) << "the copy starts its own playback";
  c->Stop();
  EXPECT_TRUE(s->isPlaying());
  Destroy(s->gameObject());
  Application::Step();
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, MixerSumsVoicesAtTheirVolumes) {
  auto tone = AudioClip::Tone("a4", 441, 1, 44100, 0.5f);
  AudioSource* s = Source();
  s->SetClip(tone);
  s->SetVolume(0.5f);
  s->Play();
  std::vector<float> out(441, 0.f);  // one period at 441 Hz
  AudioSystem::Mix(out.data(), static_cast<int>(out.size()), 44100);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.25f, 0.01f) << "amplitude 0.5 at volume 0.5";
  EXPECT_NEAR(s->time(), 0.01f, 1e-4f) << "mixing moves the voice on";

  s->SetMute(true);
  std::fill(out.begin(), out.end(), 0.f);
  AudioSystem::Mix(out.data(), static_cast<int>(out.size()), 44100);
  for (float v : out) ASSERT_EQ(v, 0.f);
  s->SetMute(false);

  // At half the device rate a clip plays at its own speed: 441 device frames are 0.02 s.
  std::fill(out.begin(), out.end(), 0.f);
  AudioSystem::Mix(out.data(), static_cast<int>(out.size()), 22050);
  EXPECT_NEAR(s->time(), 0.04f, 1e-4f);

  AudioSystem::SetMasterVolume(0);
  std::fill(out.begin(), out.end(), 0.f);
  AudioSystem::Mix(out.data(), static_cast<int>(out.size()), 44100);
  for (float v : out) ASSERT_EQ(v, 0.f);
}
