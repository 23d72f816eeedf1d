// The headless loop's tie to the real clock while a request is on its way.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/HeadlessClock.h"

namespace {

using Engine::HeadlessClock;

// A machine whose frames each take `work` seconds of real time, and whose sleeps are recorded.
struct FakeMachine {
  double now = 0;
  std::vector<double> sleeps;
  HeadlessClock Clock(double step) {
    return HeadlessClock(step, [this] { return now; }, [this](double s) {
      sleeps.push_back(s);
      now += s;
    });
  }
};

TEST(HeadlessClockTest, FramesFollowTheRealClockOnlyWhileARequestIsPending) {
  constexpr double kStep = 1.0 / 60.0;
  FakeMachine m;
  HeadlessClock clock = m.Clock(kStep);

  // Nothing pending: frames run as fast as the machine does.
  for (int i = 0; i < 10; ++i) {
    m.now += 0.001;
    clock.AfterFrame(false);
  }
  EXPECT_TRUE(m.sleeps.empty());

  // A reply that takes 200 ms of real time spans 12 frames of a step each, as in a window.
  double sent = m.now;
  int frames = 0;
  while (m.now - sent < 0.2 - 1e-9) {
    m.now += 0.002;  // the frame's own work
    clock.AfterFrame(true);
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_NEAR(m.now - sent, 12 * kStep, 1e-9);
  for (double s : m.sleeps) EXPECT_NEAR(s, kStep - 0.002, 1e-9) << "the rest of each frame";

  // A frame slower than a step is not made up for by shorter ones after it.
  m.sleeps.clear();
  m.now += 0.05;
  clock.AfterFrame(true);
  EXPECT_TRUE(m.sleeps.empty());
  m.now += 0.002;
  clock.AfterFrame(true);
  ASSERT_EQ(m.sleeps.size(), 1u);
  EXPECT_NEAR(m.sleeps[0], kStep - 0.002, 1e-9);

  // Answered: back to full speed; the next wait starts afresh.
  m.sleeps.clear();
  m.now += 1;
  clock.AfterFrame(false);
  m.now += 0.001;
  clock.AfterFrame(true);
  ASSERT_EQ(m.sleeps.size(), 1u);
  EXPECT_NEAR(m.sleeps[0], kStep - 0.001, 1e-9) << "a frame lasts a step from the end of the one before";
}

TEST(HeadlessClockTest, TheMachinesClockAndSleepLastAFrameStepEach) {
  HeadlessClock clock(0.02);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) clock.AfterFrame(true);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.1 - 0.002);
  // Only a step taken in the wrong unit (20 s a sleep) reaches this, never a busy machine.
  EXPECT_LT(seconds, 60.0) << "a sleep lasts its step, not a thousand of them";
}

}  // namespace
