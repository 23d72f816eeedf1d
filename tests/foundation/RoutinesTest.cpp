/*
 * Checks when the waitable routines call back and when they stop holding up a coroutine. Some
 * cases hand a routine to a component and let Application::Step poll it; others step once to set
 * the frame time and then call KeepWaiting directly, which pins the exact number of polls. The
 * expected values therefore depend on the step lengths and on which calls come from a constructor
 * rather than from a poll.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "foundation/FrameRoutine.h"
#include "foundation/FunctionRoutine.h"
#include "foundation/Global.h"
#include "foundation/IntervalRoutine.h"
#include "foundation/ShakeRoutine.h"
#include "foundation/Wait.h"
#include "support/World.h"

using Dunek::Tavro::Routine::FrameRoutine;
using namespace Engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)
};

// Sets the flag only after the wait has let go. The wait is taken by value so that the suspended
// coroutine keeps its own pointer, while the flag has to outlive the coroutine.
Engine::Routine YieldThen(WaitPtr wait, bool* done) {
  co_yield wait;
  *done = true;
}

class WaitsTest : public test::HeadlessTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    // The base set-up comes first so that the world is ready before the host object is created in
    // it.
    HeadlessTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
};

}  // namespace

TEST_F(WaitsTest, FrameRoutineDeliversFiveCallsOverFourPolls) {
  std::vector<float> seen;
  int finished = 0;
  auto tween = std::make_shared<FrameRoutine>(1.f, [&](float t) { seen.push_back(t); }, [&] { ++finished; });
  EXPECT_EQ(seen, (std::vector<float>{0}));
  host->StartCoroutine(tween);
  for (int i = 0; i < 4; ++i) Application::Step(0.4f);
  // One call comes from the constructor and one from each step of 0.4: 0.4, 0.8, then 1.2 held at
  // 1, then a closing 1.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_FLOAT_EQ(seen[1], 0.4f);
  EXPECT_FLOAT_EQ(seen[2], 0.8f);
  EXPECT_FLOAT_EQ(seen[3], 1.f);
  EXPECT_FLOAT_EQ(seen[4], 1.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(WaitsTest, FrameRoutineOfZeroDurationEndsAtFirstPoll) {
  std::vector<float> seen;
  int finished = 0;
  auto tween = std::make_shared<FrameRoutine>(0.f, [&](float t) { seen.push_back(t); }, [&] { ++finished; });
  EXPECT_FALSE(tween->KeepWaiting());
  EXPECT_EQ(seen, (std::vector<float>{0, 1}));
  EXPECT_EQ(finished, 1);
}

TEST_F(WaitsTest, RealTimeTweenFinishesWhileScaledTweenHoldsAtTimeScaleZero) {
  // The start value of -1 tells a callback that received 0 from one that never ran.
  float scaled = -1, real = -1;
  auto a = std::make_shared<FrameRoutine>(0.5f, [&](float t) { scaled = t; });
  auto b = std::make_shared<FrameRoutine>(0.5f, [&](float t) { real = t; });
  b->RealTime(true);
  host->StartCoroutine(a);
  auto hb = host->StartCoroutine(b);
  Time::setTimeScale(0);
  RunFor(1.f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FALSE(hb.IsRunning());
}

TEST_F(WaitsTest, IntervalRoutineDeliversEveryWholeIntervalInOrder) {
  std::vector<std::pair<int, float>> seen;
  IntervalRoutine r(3.f, 0.2f, [&](int k, float f) { seen.emplace_back(k, f); });
  EXPECT_EQ(r.total, 15);
  Application::Step(0.45f);
  EXPECT_TRUE(r.KeepWaiting());
  // One poll can deliver several intervals: 0.45 / 0.2 is 2.25, so indices 1 and 2 follow the 0
  // from the constructor. The second argument is the index divided by the total of 15.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::pair<int, float>{0, 0.f}));
  EXPECT_EQ(seen[1].first, 1);
  EXPECT_FLOAT_EQ(seen[1].second, 1.f / 15);
  EXPECT_EQ(seen[2].first, 2);
  EXPECT_FLOAT_EQ(seen[2].second, 2.f / 15);
}

TEST_F(WaitsTest, IntervalRoutinePastTheEndDeliversIndicesAboveTotal) {
  std::vector<int> seen;
  int finished = 0;
  IntervalRoutine r(3.f, 0.2f, [&](int k, float) { seen.push_back(k); }, [&] { ++finished; });
  // Starts the routine just before its end. The step brings the timer to 3.25, which holds 16
  // whole intervals of 0.2, so 15 and 16 are both delivered. A callback must cope with an index
  // above the total.
  r.timer = 2.85f;
  r.last = 14;
  Application::Step(0.4f);
  EXPECT_FALSE(r.KeepWaiting());
  EXPECT_EQ(seen, (std::vector<int>{0, 15, 16}));
  EXPECT_EQ(finished, 1);
}

TEST_F(WaitsTest, FunctionRoutineCallsAtTheFourthPoll) {
  int calls = 0;
  FunctionRoutine r(0.5f, [&] { ++calls; });
  Application::Step(0.2f);
  // The step length stays at 0.2 between these direct polls. Three of them make 0.6, already past
  // 0.5, yet the third still waits and the call comes on the fourth.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.KeepWaiting());
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(r.KeepWaiting());
  EXPECT_EQ(calls, 1);
}

TEST_F(WaitsTest, WaitReleasesEveryWaiter) {
  auto wait = std::make_shared<Wait>();
  bool a = false, b = false;
  host->StartCoroutine(YieldThen(wait, &a));
  host->StartCoroutine(YieldThen(wait, &b));
  RunFor(0.5f);
  EXPECT_FALSE(a || b);
  // The flag belongs to the shared wait, so clearing it once frees both coroutines within a single
  // step.
  wait->waitFlag = false;
  Application::Step();
  EXPECT_TRUE(a && b);
  bool late = false;
  host->StartCoroutine(YieldThen(wait, &late));
  Application::Step();
  EXPECT_TRUE(late) << "a released wait lets a new waiter go at its first poll";
}

TEST_F(WaitsTest, WaitHandedToThePersistentRunnerSurvivesSceneChange) {
  SceneManager::Register("Test/Scene/Other", [] {});
  int finished = 0;
  // The local shared pointer is gone after this statement, so the runner has to keep the routine
  // alive across the scene load.
  Coro::Run(std::make_shared<FrameRoutine>(0.5f, [](float) {}, [&] { ++finished; }));
  SceneManager::LoadScene("Test/Scene/Other");
  RunFor(1.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(WaitsTest, ShakeEndsExactlyAtItsOrigin) {
  auto* t = GameObject::Create("Shaken")->transform();
  t->SetLocalPosition({1, 2, 3});
  auto shake = std::make_shared<ShakeRoutine>(t, 0.5f, 2.f, 0.1f);
  auto h = host->StartCoroutine(shake);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Application::Step();
    // Movement is sampled after each step, since the final position alone equals the start and
    // would not show that anything shook.
    if (t->localPosition() != Vec3{1, 2, 3}) moved = true;
  }
  EXPECT_TRUE(moved);
  RunFor(0.5f);
  EXPECT_FALSE(h.IsRunning());
  // The comparison is exact, so the stored origin has to be put back at the end; undoing the
  // offsets one by one could leave a rounding error.
  EXPECT_EQ(t->localPosition(), (Vec3{1, 2, 3}));
}
