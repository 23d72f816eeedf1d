// The mixer's sum: output groups with their own mutes, and headroom for stacked sounds (copies of
// one clip started together, many voices at once) without touching a sound that plays alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "support/Listening.h"
#include "support/World.h"

using namespace Engine;

namespace {

constexpr int kRate = 44100;

class MixTest : public test::HeadlessTest {
 protected:
  static AudioSource* Source(const AudioClipPtr& clip, AudioGroup group = AudioGroup::None, float volume = 1) {
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(clip);
    s->SetOutput(group);
    s->SetVolume(volume);
    return s;
  }

  /// The next `frames` samples of the mix, taken in blocks of `block` as a device takes them.
  static std::vector<float> Mix(int frames, int block = 1024) {
    std::vector<float> out(static_cast<size_t>(frames), 0.f);
    for (int at = 0; at < frames; at += block)
      AudioSystem::Mix(out.data() + at, std::min(block, frames - at), kRate);
    return out;
  }

  /// Samples at or past the rails.
  static int AtTheRails(const std::vector<float>& samples) {
    return static_cast<int>(std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) >= 0.999f; }));
  }

  /// Whether every sample is `expected` x the clip's own, exactly, from the clip's start.
  static void ExpectAsTheClip(const std::vector<float>& out, const AudioClipPtr& clip, float gain) {
    const AudioSamples& s = *clip->data();
    ASSERT_LE(out.size(), s.size());
    int differ = 0;
    for (size_t i = 0; i < out.size(); ++i) differ += out[i] == s[i] * (gain / kSampleScale) ? 0 : 1;
    EXPECT_EQ(differ, 0) << "of " << out.size() << " samples";
  }
};

}  // namespace

TEST_F(MixTest, AGroupsMuteSilencesItsSourcesOnly) {
  // Three tones alike (three clips, so not copies of one) at their own levels: in phase, so the
  // peaks add.
  auto tone = [](const char* name) { return AudioClip::Tone(name, 441, 1, kRate, 0.4f); };
  struct Case {
    bool music, effects;
    float peak;  // 0.4 x (0.5 music + 0.25 effects + 0.125 in no group)
  };
  const Case cases[] = {{false, false, 0.35f}, {true, false, 0.15f}, {false, true, 0.25f}, {true, true, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("music ") + (c.music ? "muted" : "on") + ", effects " + (c.effects ? "muted" : "on"));
    Application::Reset();
    AudioSource* music = Source(tone("a"), AudioGroup::Music, 0.5f);
    AudioSource* effects = Source(tone("b"), AudioGroup::Effects, 0.25f);
    // A copy plays into the group of its original.
    auto* copy = Instantiate(effects->gameObject())->GetComponent<AudioSource>();
    EXPECT_EQ(copy->output(), AudioGroup::Effects);
    Destroy(copy->gameObject());
    AudioSource* none = Source(tone("c"), AudioGroup::None, 0.125f);
    AudioSystem::SetGroupMute(AudioGroup::Music, c.music);
    AudioSystem::SetGroupMute(AudioGroup::Effects, c.effects);
    AudioSystem::SetGroupMute(AudioGroup::None, true);
    EXPECT_FALSE(AudioSystem::groupMute(AudioGroup::None)) << "a source nobody assigned cannot be muted";
    for (AudioSource* s : {music, effects, none}) s->Play();
    std::vector<float> out = Mix(kRate / 10);
    EXPECT_NEAR(test::Peak(out), c.peak, 0.005f);
    EXPECT_TRUE(music->isPlaying() && effects->isPlaying()) << "muted groups play on, silently";
  }
  Application::Reset();
  EXPECT_FALSE(AudioSystem::groupMute(AudioGroup::Music)) << "a fresh world hears every group";
}

TEST_F(MixTest, CopiesOfOneClipStartedTogetherSoundTwice) {
  // A boom on each of n sources, all started before one mix, as bombs that burst in one frame.
  AudioClipPtr boom = AudioClip::Tone("Boom", 60, 0.4f, kRate, 0.4f);
  for (int n : {1, 2, 3, 12}) {
    SCOPED_TRACE(std::to_string(n) + " copies");
    Application::Reset();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < n; ++i) sources.push_back(Source(boom));
    for (AudioSource* s : sources) s->Play();
    std::vector<float> out = Mix(kRate / 5);
    int heard = std::min(n, AudioSystem::kSameClipStarts);
    EXPECT_EQ(AudioSystem::playingVoiceCount(), heard);
    EXPECT_NEAR(test::Peak(out), 0.4f * static_cast<float>(heard), 0.01f);
  }

  // Copies that do not start together, or not at one speed, are not copies of one start.
  Application::Reset();
  AudioSource* first = Source(boom);
  first->Play();
  Mix(64);
  AudioSource* high = Source(boom);
  high->SetPitch(1.5f);
  std::vector<AudioSource*> later{Source(boom), Source(boom), Source(boom), high};
  for (AudioSource* s : later) s->Play();
  Mix(64);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 4) << "the first, two of the three later ones and the higher one";

  // One-shots on one source count alike.
  Application::Reset();
  AudioSource* hub = Source(nullptr);
  for (int i = 0; i < 5; ++i) hub->PlayOneShot(boom);
  Mix(64);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 2);
}

TEST_F(MixTest, ManyVoicesStayUnderTheCeilingWithNoRunAtTheRails) {
  // Ten square booms at 50 Hz, each started 1.5 ms after the last: not one start, nearly in
  // phase, ten times louder than one.
  AudioClipPtr square = AudioClip::Create("Buzz", AudioWaveform::Square, 50, 1, kRate, 0.4f);
  std::vector<float> out;
  for (int i = 0; i < 10; ++i) {
    Source(square)->Play();
    std::vector<float> piece = Mix(64);
    out.insert(out.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 10);
  std::vector<float> rest = Mix(kRate);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_LE(test::Peak(out), AudioSystem::kMixCeiling + 1e-6f);
  EXPECT_EQ(AtTheRails(out), 0);
  // Still the loudest the mix gives, not squashed below it.
  EXPECT_GE(test::Peak(rest), 0.9f * AudioSystem::kMixCeiling);
}

TEST_F(MixTest, ALoneVoiceComesOutAsMixedBeforeAndAfterALimitedBurst) {
  AudioClipPtr tone = AudioClip::Tone("Lone", 441, 0.5f, kRate, 0.9f);
  AudioSource* lone = Source(tone, AudioGroup::Effects, 1);
  lone->Play();
  ExpectAsTheClip(Mix(kRate / 2), tone, 1);

  // A burst far past the ceiling, then quiet while the limiter lets go.
  AudioClipPtr buzz = AudioClip::Create("Buzz", AudioWaveform::Square, 50, 0.5f, kRate, 0.4f);
  for (int i = 0; i < 8; ++i) {
    Source(buzz)->Play();
    Mix(64);
  }
  EXPECT_LE(test::Peak(Mix(kRate / 2)), AudioSystem::kMixCeiling + 1e-6f);
  Mix(3 * kRate);

  lone->SetVolume(0.5f);
  lone->Play();
  ExpectAsTheClip(Mix(kRate / 2), tone, 0.5f);
}
