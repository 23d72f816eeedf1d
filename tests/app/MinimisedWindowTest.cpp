// A battle in a window that the player minimises or hides: the game stands still, silent, until
// the window is back, and then goes on from where it stood.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/StageUI.h"
#include "engine/core/Core.h"
#include "engine/window/Window.h"
#include "app/AwayWindow.h"
#include "engine_platform/TestHelpers.h"
#include "support/StageBattle.h"

namespace {

using Clock = std::chrono::steady_clock;
using test::OpenDevice;
using test::PushWindowEvent;
using test::Restorer;

// What a frame found the battle in, before its step.
struct Seen {
  Clock::time_point at;
  int frame = 0;
  double time = 0, realtime = 0;
  float delta = 0, unscaledDelta = 0;
  const Game::EnemyAction* action = nullptr;
  int bossActs = 0;
  Engine::Vec2 boss, hero;
  int heroHp = 0;
};

class MinimisedWindowTest : public test::StageBattle {
 protected:
  void TearDown() override {
    Engine::Window::Close();
    StageBattle::TearDown();
  }

  Seen Look() const {
    Seen s;
    s.at = Clock::now();
    s.frame = Engine::Time::frameCount();
    s.time = Engine::Time::timeAsDouble();
    s.delta = Engine::Time::deltaTime();
    s.unscaledDelta = Engine::Time::unscaledDeltaTime();
    s.realtime = Engine::Time::realtimeAsDouble();
    if (Game::Boss* b = Game::Control::Boss()) {
      s.action = b->action.Get();
      s.bossActs = b->actCount;
      s.boss = b->Position();
    }
    s.hero = hero->Position();
    s.heroHp = hud->heroHp->current;
    return s;
  }

  TestSupport::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  TestSupport::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
};

}  // namespace

TEST_F(MinimisedWindowTest, ABattleAwayFromTheScreenStandsStillAndSilentUntilItIsBack) {
  EnterBattle(3);
  Engine::WindowOptions options;
  options.softwareRenderer = true;
  ASSERT_TRUE(Engine::Window::Open(options));
  const SDL_AudioDeviceID device = OpenDevice();
  ASSERT_NE(device, 0u) << "the window plays through a device";
  constexpr auto kAway = std::chrono::milliseconds(1500);
  constexpr int kBetween = 30;  // frames of play before each time away, and after the last

  // The battle until the boss acts; the player minimises the window as that frame ends.
  ASSERT_TRUE(Until([] { return Game::Control::Boss()->action.Get() != nullptr; }, 20)) << "the boss never acted";
  const Seen before = Look();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::atomic<int> begun{0};  // frames begun in the run
  std::optional<Restorer> restorer;
  restorer.emplace(device, SDL_WINDOWEVENT_RESTORED, kAway, begun);

  // The run goes on: the window comes back; twice more the player leaves in mid-run, and at the
  // end only the focus goes.
  struct Away {
    const char* what;
    Uint8 hide, show;
  };
  const Away aways[] = {{"minimised and restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                        {"hidden and shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                        {"minimised and maximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}};
  std::vector<Seen> frames;  // each frame sees the battle before its step
  std::vector<size_t> left;  // the frame that began as the window went away, for each time away
  std::vector<bool> stood, quiet;
  std::vector<Clock::time_point> shown;
  size_t next = 1;     // the next time away in mid-run
  size_t playing = 0;  // frames since the window came back
  size_t focusLostAt = 0;
  Engine::WindowRunOptions run;
  // A window that never came back would end the run here.
  run.seconds = std::chrono::duration<double>(test::kWindowHung).count();
  run.beforeFrame = [&](double) {
    ++begun;
    frames.push_back(Look());
    if (restorer) {
      // The first frame since the window went away.
      restorer->Join();
      stood.push_back(restorer->StoodStill());
      quiet.push_back(restorer->Quiet());
      shown.push_back(restorer->ShownAt());
      restorer.reset();
      playing = 0;
    }
    if (++playing < kBetween) return;
    if (next < std::size(aways)) {
      left.push_back(frames.size() - 1);
      PushWindowEvent(aways[next].hide);
      restorer.emplace(device, aways[next].show, kAway, begun);
      ++next;
    } else if (!focusLostAt) {
      focusLostAt = frames.size() - 1;
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    } else if (frames.size() - 1 >= focusLostAt + kBetween) {
      Engine::Application::Quit();
    }
  };
  ASSERT_EQ(Engine::Window::Run(run), 0);
  ASSERT_FALSE(restorer) << "the window never came back";
  ASSERT_EQ(shown.size(), std::size(aways));
  ASSERT_NE(focusLostAt, 0u) << "the run ended before the focus went";

  // The first frame from `from` on that began after the window was back.
  auto firstBack = [&](size_t from, Clock::time_point at) {
    while (from + 1 < frames.size() && frames[from].at <= at) ++from;
    return from;
  };
  {
    SCOPED_TRACE(aways[0].what);
    EXPECT_TRUE(stood[0]) << "a frame ran once the window had gone";
    EXPECT_TRUE(quiet[0]) << "the sound played on while the window was away";
    EXPECT_EQ(firstBack(0, shown[0]), 0u) << "no frame ran while the window was away";
    const Seen& back = frames[firstBack(0, shown[0])];
    // The battle goes on from the very moment the window went.
    EXPECT_EQ(back.frame, before.frame);
    EXPECT_EQ(back.time, before.time);
    EXPECT_EQ(back.action, before.action) << "the boss is in the action it was in";
    EXPECT_EQ(back.bossActs, before.bossActs);
    EXPECT_EQ(back.boss, before.boss);
    EXPECT_EQ(back.hero, before.hero);
    EXPECT_EQ(back.heroHp, before.heroHp) << "nobody hit the hero";
  }
  const float period = frames[1].unscaledDelta;  // a run's first frame takes one display period
  for (size_t i = 1; i < std::size(aways); ++i) {
    SCOPED_TRACE(aways[i].what);
    const size_t went = left[i - 1];
    ASSERT_LT(went + 2, frames.size());
    const Seen& last = frames[went];
    EXPECT_TRUE(stood[i]) << "a frame ran once the window had gone";
    EXPECT_TRUE(quiet[i]) << "the sound played on while the window was away";
    EXPECT_EQ(firstBack(went + 1, shown[i]), went + 1) << "no frame ran while the window was away";
    const Seen& back = frames[went + 1];
    const Seen& after = frames[went + 2];
    // Only the frame that began as the window went ran between, and the first frame back takes
    // one display period, as if the window had never gone; the real clock does not count the
    // time away either. A frame's step reads the real clock after its look and before the next
    // frame's: from the step before `last` to the first step back the clock moved on by at most
    // the wall time around them, less the time away.
    EXPECT_EQ(back.frame, last.frame + 1);
    EXPECT_NEAR(back.time - last.time, back.delta, 1e-5);
    EXPECT_FLOAT_EQ(after.unscaledDelta, period);
    ASSERT_GE(went, 1u);
    const double around = std::chrono::duration<double>(after.at - frames[went - 1].at).count();
    EXPECT_LE(after.realtime - last.realtime, around - std::chrono::duration<double>(kAway).count());
  }
  EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PLAYING) << "the sound is back";
  // Losing the focus stopped nothing: the frames after it came one after another.
  ASSERT_GE(frames.size(), focusLostAt + kBetween);
  for (size_t i = focusLostAt + 1; i < frames.size(); ++i) EXPECT_EQ(frames[i].frame, frames[i - 1].frame + 1);
}
