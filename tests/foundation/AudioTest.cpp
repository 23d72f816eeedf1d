/*
 * Checks the music and effects players and the router that chooses between a scene's players and
 * the global ones. Clips go in through the player's fields or the router's SetBgm, playback is
 * advanced by stepping frames, and the results are read from the AudioSource, the log and the
 * voice count. The volume hooks are shared by all tests: a test points them at its own locals, and
 * TearDown clears them. Players made with mapping on register with the router when they are
 * switched on, and a scene change makes the router forget them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "foundation/Bgm.h"
#include "foundation/GlobalAudio.h"
#include "foundation/Hooks.h"
#include "foundation/MapBgm.h"
#include "foundation/MapSfx.h"
#include "foundation/Sfx.h"
#include "support/Listening.h"
#include "support/World.h"

using namespace Engine;

namespace {

// Holds the clips, the captured log and the builders for players and router. The log listener, the
// registered scene and the hooks all refer to the running test, so TearDown removes them before
// the base class takes the world down.
class AudioTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    logId = Debug::Subscribe([this](const LogEntry& e) { logs.push_back(e.message); });
    // The lengths matter to the tests: the intro lasts 0.5 s and the loop 1 s, so 0.4 s of frames
    // is still inside the intro and 0.6 s is past it.
    intro = AudioClip::Tone("intro", 440, 0.5f);
    loop = AudioClip::Tone("loop", 220, 1.f);
    shot = AudioClip::Noise("hit", 0.2f);
    SceneManager::Register("Test/Scene/Next", [this] {
      // Read when the scene is built, not when it is registered, so a test can set the flag any
      // time before it loads the scene.
      if (nextSceneHasPlayers) {
        nextBgm = MakeBgm("Scene Music", true);
        nextSfx = MakeSfx("Scene Sounds", true);
      }
    });
  }
  void TearDown() override {
    Debug::Unsubscribe(logId);
    Hooks::BgmMultiple = Hooks::SfxMultiple = Hooks::volume_Bgm = Hooks::volume_Sfx = nullptr;
    SceneManager::ClearRegistry();
    HeadlessTest::TearDown();
  }

  // Makes a music player with a silent source. With mapping on it becomes the router's scene
  // player; with mapping off it stays outside the router unless it is assigned by hand.
  static Bgm* MakeBgm(const std::string& name, bool mapping, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    // The flag is editor configuration: it is in place before the creation step.
    go->SetActive(false);
    auto* bgm = go->AddComponent<Bgm>();
    bgm->mapping = mapping;
    go->SetActive(true);
    return bgm;
  }
  static Sfx* MakeSfx(const std::string& name, bool mapping, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    // Same order as for the music player: mapping has to be set while the object is off.
    go->SetActive(false);
    auto* sfx = go->AddComponent<Sfx>();
    sfx->mapping = mapping;
    go->SetActive(true);
    return sfx;
  }
  // The router as the boot scene sets it up: the global players below it, kept across scenes.
  GlobalAudio* MakeRouter() {
    GlobalAudio* router = GlobalAudio::Share();
    // Mapping is off for both, so they serve as the fallback and do not take the place of a scene
    // player.
    router->globalBgm = globalBgm = MakeBgm("Global Music", false, router->transform());
    router->globalSfx = globalSfx = MakeSfx("Global Sounds", false, router->transform());
    return router;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : logs)
      if (l == text) return true;
    return false;
  }

  int logId = 0;
  std::vector<std::string> logs;
  AudioClipPtr intro, loop, shot;
  Bgm* globalBgm = nullptr;
  Sfx* globalSfx = nullptr;
  bool nextSceneHasPlayers = false;
  // Handles, because these players belong to a scene and can be destroyed with it.
  Handle<Bgm> nextBgm;
  Handle<Sfx> nextSfx;
};

}  // namespace

TEST_F(AudioTest, MusicPlaysItsIntroOnceThenItsLoop) {
  Bgm* bgm = MakeBgm("Music", false);
  AudioSource* source = bgm->Source();
  bgm->intro = intro;
  bgm->loop = loop;
  bgm->Play();
  // A full player volume is played at 0.6, the factor that also appears in the volume test below.
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  EXPECT_EQ(source->clip(), intro);
  EXPECT_FALSE(source->loop());
  EXPECT_TRUE(Logged("Play BGM intro"));

  RunFor(0.4f);
  EXPECT_EQ(source->clip(), intro);
  EXPECT_TRUE(source->isPlaying());
  RunFor(0.2f);
  EXPECT_EQ(source->clip(), loop);
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Logged("Play BGM Loop"));
  EXPECT_EQ(bgm->intro, nullptr) << "the intro is dropped after use";
  // The test still holds the clip, so this shows that its sample data was released, not that the
  // clip is gone.
  EXPECT_EQ(intro->loadState(), AudioDataLoadState::Unloaded);

  // Three times the loop's length, so the source must have wrapped around to be still playing.
  RunFor(3.f);
  EXPECT_EQ(source->clip(), loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, MusicVolumeFollowsTheSessionMultiplierAndTheSwitch) {
  Hooks::BgmMultiple = [] { return 0.5f; };
  float musicSwitch = 1;
  // The hook reads the local by reference and is asked again in each frame, so changing
  // musicSwitch is enough to mute.
  Hooks::volume_Bgm = [&] { return musicSwitch; };
  Bgm* bgm = MakeBgm("Music", false);
  bgm->volume = 0.8f;
  bgm->loop = loop;
  bgm->Play();
  // Player volume, session multiplier and base factor multiply: 0.8 x 0.5 x 0.6 = 0.24.
  EXPECT_FLOAT_EQ(bgm->keepVolume, 0.8f * 0.5f * 0.6f);
  EXPECT_FLOAT_EQ(bgm->Source()->volume(), bgm->keepVolume);
  Application::Step();
  EXPECT_FALSE(bgm->Source()->mute());
  musicSwitch = 0;
  Application::Step();
  EXPECT_TRUE(bgm->Source()->mute());
  EXPECT_TRUE(bgm->Source()->isPlaying()) << "muted music goes on, silently";
}

TEST_F(AudioTest, IntroWithoutLoopPlaysOnceThenFallsSilent) {
  Bgm* bgm = MakeBgm("Music", false);
  bgm->intro = intro;
  bgm->Play();
  RunFor(0.7f);
  EXPECT_FALSE(bgm->Source()->isPlaying());
  // With nothing left to play the player switches itself off.
  EXPECT_FALSE(bgm->enabled());
}

TEST_F(AudioTest, MusicThatIsPlayedAgainAfterItsClipsWereUnloadedPlaysNormally) {
  GlobalAudio* router = MakeRouter();
  router->SetBgm(intro, loop);
  router->PlayBgm();
  RunFor(1.f);
  router->StopBgm();
  EXPECT_FALSE(globalBgm->Source()->isPlaying());
  EXPECT_EQ(globalBgm->Source()->clip(), nullptr);
  EXPECT_EQ(globalBgm->loop, nullptr);

  EXPECT_EQ(intro->loadState(), AudioDataLoadState::Unloaded);
  // StopBgm dropped the player's clips, so they have to be handed over again; playing must then
  // load the unloaded data.
  router->SetBgm(intro, loop);
  router->PlayBgm();
  EXPECT_EQ(globalBgm->Source()->clip(), intro);
  EXPECT_TRUE(globalBgm->Source()->isPlaying());
  RunFor(0.6f);
  EXPECT_EQ(globalBgm->Source()->clip(), loop);

  // Playing again unloads the loop the source holds, then plays it once more.
  int unloads = AudioClip::unloadCount();
  router->PlayBgm();
  EXPECT_EQ(AudioClip::unloadCount(), unloads + 1);
  EXPECT_TRUE(globalBgm->Source()->isPlaying());
  // The intro was used up by the run before, so playback starts directly with the loop.
  EXPECT_EQ(globalBgm->Source()->clip(), loop);
  RunFor(2.f);
  EXPECT_TRUE(globalBgm->Source()->isPlaying());
}

TEST_F(AudioTest, FadeGlidesInRealTimeWhileTheGameIsPaused) {
  Bgm* bgm = MakeBgm("Music", false);
  bgm->loop = loop;
  bgm->Play();
  AudioSource* source = bgm->Source();
  Time::setTimeScale(0);
  bgm->FadeTo(0.5f);
  EXPECT_FLOAT_EQ(bgm->playVolume, 0.3f);
  RunFor(0.1f, 0.02f);
  // The fade moves at a constant 2.5 per second: 0.6 - 0.1 x 2.5 = 0.35, and the target 0.3 is
  // reached after 0.12 s.
  EXPECT_NEAR(source->volume(), 0.35f, 1e-5f);
  EXPECT_TRUE(bgm->coroFade.IsRunning());
  RunFor(0.02f, 0.02f);  // 0.12 s in all
  EXPECT_FLOAT_EQ(source->volume(), 0.3f);
  // The routine ends one frame after the volume has arrived.
  Application::Step(0.02f);
  EXPECT_FALSE(bgm->coroFade.IsRunning());

  bgm->FadeTo(7);  // clamped to the whole normal volume
  RunFor(0.2f, 0.02f);
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
}

TEST_F(AudioTest, NewFadeReplacesTheRunningOneAndStopBgmEndsBoth) {
  GlobalAudio* router = MakeRouter();
  router->SetBgm(nullptr, loop);
  router->PlayBgm();
  Bgm* bgm = router->BGM();
  AudioSource* source = bgm->Source();
  bgm->FadeTo(0);
  Application::Step(0.1f);
  // A copy of the handle, since FadeTo overwrites coroFade with the new routine.
  RoutineHandle first = bgm->coroFade;
  bgm->FadeTo(1);
  EXPECT_FALSE(first.IsRunning());
  Application::Step(0.04f);
  // Going up at 2.5 per second for 0.04 s adds 0.1 to 0.35. A first fade still running would pull
  // the value down.
  EXPECT_NEAR(source->volume(), 0.45f, 1e-5f) << "the new fade turned back up from 0.35";

  bgm->FadeTo(0);
  router->StopBgm();
  EXPECT_FALSE(bgm->coroFade.IsRunning());
  EXPECT_EQ(bgm->coro, RoutineHandle{});
  float held = source->volume();
  RunFor(0.2f);
  // Stopping leaves the volume where the fade had brought it; nothing may move it afterwards.
  EXPECT_FLOAT_EQ(source->volume(), held);
}

TEST_F(AudioTest, RequestsGoToTheScenePlayerAndAfterASceneChangeToTheGlobalOne) {
  GlobalAudio* router = MakeRouter();
  Bgm* sceneBgm = MakeBgm("Battle Music", true);
  Sfx* sceneSfx = MakeSfx("Battle Sounds", true);
  // Kept alive across the change, so only the router's forgetting can take them out of play.
  DontDestroyOnLoad(sceneBgm->gameObject());
  DontDestroyOnLoad(sceneSfx->gameObject());
  EXPECT_EQ(router->BGM(), sceneBgm);
  EXPECT_EQ(router->SFX(), sceneSfx);
  EXPECT_FALSE(Logged("SetBGM"));

  router->SetBgm(intro, loop);
  EXPECT_TRUE(Logged("SetBGM"));
  EXPECT_EQ(sceneBgm->intro, intro);
  // The clips go to the scene player and to the global one. That is why the global player can take
  // over after the scene change without another SetBgm.
  EXPECT_EQ(globalBgm->loop, loop);
  router->PlayBgm();
  EXPECT_TRUE(sceneBgm->Source()->isPlaying());
  EXPECT_FALSE(globalBgm->Source()->isPlaying());

  GameObject::Create("Boss")->AddComponent<MapSfx>()->PlaySfx(shot);
  EXPECT_TRUE(sceneSfx->Source()->isPlaying());
  EXPECT_FALSE(globalSfx->Source()->isPlaying());

  SceneManager::LoadScene("Test/Scene/Next");
  // The load is carried out by the next frame, not inside LoadScene.
  Application::Step();
  EXPECT_EQ(router->sceneBgm.Get(), nullptr);
  EXPECT_EQ(router->sceneSfx.Get(), nullptr);
  EXPECT_EQ(router->BGM(), globalBgm);
  EXPECT_EQ(router->SFX(), globalSfx);
  // The old player survived the change and would still be sounding, so it is silenced first;
  // otherwise the check below could not tell whether PlayBgm reached it.
  sceneBgm->Source()->Stop();
  router->PlayBgm();
  EXPECT_TRUE(globalBgm->Source()->isPlaying());
  EXPECT_FALSE(sceneBgm->Source()->isPlaying());
  router->PlaySfx(shot);
  EXPECT_TRUE(globalSfx->Source()->isPlaying());
}

TEST_F(AudioTest, MapBgmPlaysTheRoutersMusicFromAnAnimationEvent) {
  GlobalAudio* router = MakeRouter();
  Bgm* sceneBgm = MakeBgm("Stage Music", true);
  router->SetBgm(intro, loop);
  GameObject* door = GameObject::Create("Door");
  door->AddComponent<MapBgm>();
  AnimationEvent play;
  play.functionName = "PlayBgm";
  // Send returns how many receivers took the event, here the one component on the door.
  EXPECT_EQ(AnimationEvents::Send(door, play), 1);
  EXPECT_TRUE(sceneBgm->Source()->isPlaying());
  EXPECT_EQ(sceneBgm->Source()->clip(), intro);
  EXPECT_FALSE(globalBgm->Source()->isPlaying());
}

TEST_F(AudioTest, PlayersOfTheNewSceneRegisterAfterTheOldOnesAreForgotten) {
  GlobalAudio* router = MakeRouter();
  MakeBgm("Menu Music", true);
  // The new scene registers its own players during the load. If the router forgot its scene
  // players only after that, the new ones would be lost too and BGM() would fall back to the
  // global player.
  nextSceneHasPlayers = true;
  SceneManager::LoadScene("Test/Scene/Next");
  Application::Step();
  ASSERT_TRUE(nextBgm);
  EXPECT_EQ(router->BGM(), nextBgm.Get());
  EXPECT_EQ(router->SFX(), nextSfx.Get());
}

TEST_F(AudioTest, RouterWithoutPlayersDoesNothing) {
  // The first call creates the router's object, later calls return the same one. It has neither
  // global nor scene players here, so each request below has nowhere to go.
  GlobalAudio* router = GlobalAudio::Share();
  EXPECT_EQ(router->gameObject()->name(), "Audio");
  EXPECT_EQ(GlobalAudio::Share(), router);
  router->SetBgm(intro, loop);
  router->PlayBgm();
  router->StopBgm();
  router->PauseBgm();
  router->ResumeBgm();
  router->PlaySfx(shot);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 0);
}

TEST_F(AudioTest, SoundSwitchMutesTheEffectsPlayerWithinAFrame) {
  float soundSwitch = 1;
  Hooks::volume_Sfx = [&] { return soundSwitch; };
  Hooks::SfxMultiple = [] { return 0.5f; };
  Sfx* sfx = MakeSfx("Sounds", false);
  Application::Step();
  // The multiplier alone sets the source volume: 1 x 0.5.
  EXPECT_FLOAT_EQ(sfx->Source()->volume(), 0.5f);
  soundSwitch = 0;
  Application::Step();
  EXPECT_TRUE(sfx->Source()->mute());
  soundSwitch = 1;
  Application::Step();
  EXPECT_FALSE(sfx->Source()->mute());
}

TEST_F(AudioTest, EffectsPlayOnTopOfEachOtherWithRandomVolumeForOneFrame) {
  Sfx* sfx = MakeSfx("Sounds", false);
  sfx->randomVolume = true;
  sfx->volumeMin = 0.5f;
  // Equal limits make the random choice predictable: the volume draw gives 0.5 and the pitch draw
  // 1.5.
  sfx->volumeMax = 0.5f;
  sfx->randomPitch = true;
  sfx->pitchMin = sfx->pitchMax = 1.5f;
  Application::Step();
  AudioSource* source = sfx->Source();

  // A volume of zero or less is dropped before the random values are applied, so the source keeps
  // volume and pitch 1.
  sfx->Play(shot, 0);
  sfx->Play(shot, -1);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 0);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_FLOAT_EQ(source->pitch(), 1);

  sfx->Play(shot);
  sfx->Play(shot, 0.5f);
  EXPECT_EQ(AudioSystem::playingVoiceCount(), 2);
  // The source shows the values of the last call: its own 0.5 times the drawn 0.5. The first voice
  // is not cut off by the second.
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
  Application::Step();
  EXPECT_FLOAT_EQ(source->volume(), 1) << "the next frame restores the base volume";
}

TEST_F(AudioTest, TheSwitchesMuteEverySourceOfTheirKindThroughTheRouterWithinAFrame) {
  MakeRouter();
  float bgm = 1, sfx = 1;
  Hooks::volume_Bgm = [&] { return bgm; };
  Hooks::volume_Sfx = [&] { return sfx; };
  // Bare sources that no player looks after, as a lose screen's music or a gust of wind.
  auto bare = [](const char* name, AudioGroup group, float volume) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetOutput(group);
    s->SetVolume(volume);
    s->SetLoop(true);
    // Both sources play the same tone, so their peaks coincide and add up: 0.4 x 1 + 0.4 x 0.5 =
    // 0.6.
    s->SetClip(AudioClip::Tone(name, 441, 1, 44100, 0.4f));
    s->Play();
    return s;
  };
  AudioSource* music = bare("Lose Music", AudioGroup::Music, 1);
  AudioSource* wind = bare("Wind", AudioGroup::Effects, 0.5f);
  struct Case {
    float bgm, sfx;
    float peak;  // music 0.4, wind 0.2, in phase
  };
  // The last case turns both back on after full silence, which shows that muting a group is undone
  // by the switch alone.
  for (const Case& c : {Case{1, 1, 0.6f}, Case{0, 1, 0.2f}, Case{1, 0, 0.4f}, Case{0, 0, 0}, Case{1, 1, 0.6f}}) {
    SCOPED_TRACE("music " + std::to_string(c.bgm) + ", sound " + std::to_string(c.sfx));
    bgm = c.bgm;
    sfx = c.sfx;
    Application::Step();
    EXPECT_EQ(AudioSystem::groupMute(AudioGroup::Music), c.bgm <= 0);
    EXPECT_EQ(AudioSystem::groupMute(AudioGroup::Effects), c.sfx <= 0);
    // Measured on the mixed output, because the sources themselves keep playing and report no
    // mute.
    EXPECT_NEAR(test::Peak(test::Listener::Hear()), c.peak, 0.01f);
    EXPECT_TRUE(music->isPlaying() && wind->isPlaying());
    EXPECT_FALSE(music->mute() || wind->mute()) << "their own settings stay as they were";
  }
}
