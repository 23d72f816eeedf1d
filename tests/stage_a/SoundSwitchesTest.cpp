// Stage A's battle in the game's own battle scene with the music or the sound switch off or on:
// the mix, listened to one kind at a time, holds that kind exactly while its switch is on. The
// play is heard for the effects (the wind's gusts, the boss and the hero), the defeat for the
// music (the lose screen's own, started as the hero falls).

#include <ostream>
#include <string>

#include "StageAFixture.h"
#include "battle/FlyCloud.h"
#include "battle/ui/LoseCover.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "services/state/SaveData.h"
#include "support/Listening.h"

namespace StageATest {
namespace {

using Engine::AudioGroup;

struct SwitchCase {
  bool music;  // the music switch (else the sound switch)
  bool on;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << (c.music ? "music " : "sound ") << (c.on ? "on" : "off"); }
std::string CaseName(const ::testing::TestParamInfo<SwitchCase>& info) {
  return std::string(info.param.music ? "Music" : "Sound") + (info.param.on ? "On" : "Off");
}

class SoundSwitchesTest : public StageAFixture, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  /// The loudest sample of the next frame with only the sources of the case's kind heard: the
  /// other group is held mute for the frame's mix.
  float HearTheKind() {
    Frames(1);
    Engine::AudioSystem::SetGroupMute(GetParam().music ? AudioGroup::Effects : AudioGroup::Music, true);
    return test::Peak(test::Listener::Hear());
  }
};

}  // namespace

TEST_P(SoundSwitchesTest, AKindIsHeardInPlayAndDefeatExactlyWhileItsSwitchIsOn) {
  const SwitchCase c = GetParam();
  Game::SaveData* save = Game::SaveData::Share();
  (c.music ? save->volume_Bgm : save->volume_Sfx) = c.on ? 1.f : 0.f;
  EnterBattle(1);
  float heard = 0;
  if (!c.music) {
    test::Listener ears;
    bool windBlew = false;
    for (int i = 0; i < 180; ++i) {
      heard = std::max(heard, HearTheKind());
      for (FlyCloud* cloud : Engine::GameObject::FindObjectsOfType<FlyCloud>())
        if (cloud->windSound && cloud->windSound->isPlaying()) windBlew = true;
    }
    EXPECT_TRUE(windBlew) << "three seconds of play, with the wind blowing";
  } else {
    ExpectBeatenStandingStill();
    Game::LoseCover* cover = nullptr;
    ASSERT_TRUE(Until(
        [&] {
          cover = Engine::GameObject::FindObjectOfType<Game::LoseCover>();
          return cover && cover->bgm && cover->bgm->isPlaying();
        },
        10))
        << "the lose sequence starts the lose screen's music";
    test::Listener ears;
    for (int i = 0; i < 60; ++i) heard = std::max(heard, HearTheKind());
    EXPECT_TRUE(cover->bgm->isPlaying());
  }
  if (c.on) {
    EXPECT_GT(heard, 0.05f);
  } else {
    EXPECT_EQ(heard, 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchesTest,
                         ::testing::Values(SwitchCase{false, false}, SwitchCase{false, true}, SwitchCase{true, false},
                                           SwitchCase{true, true}),
                         CaseName);

}  // namespace StageATest
