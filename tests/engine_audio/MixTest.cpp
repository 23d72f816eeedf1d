// The mixer's sum: output groups with their own mutes.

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
