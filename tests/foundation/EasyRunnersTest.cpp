/*
 * Checks the small script actions, then the three components that run things over frames: the
 * action runner, the routine runner and the timer. Actions are stepped directly by calling Act,
 * while the runners are attached to a game object, started with Call and advanced by Frames. In
 * the tests, callbacks are set before Call, because the runners take their first step inside it.
 * Counters and lists captured by the callbacks record what ran, and errors are read from the log.
 * Finished runners remove themselves unless told otherwise, so their removal is watched through
 * handles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "foundation/easy/EC.h"
#include "foundation/easy/EasyAction.h"
#include "foundation/easy/EasyCoroutine.h"
#include "foundation/easy/EasyTimer.h"
#include "foundation/easy/EasyWait.h"
#include "foundation/easy/actions/Callback.h"
#include "foundation/easy/actions/Delay.h"
#include "foundation/easy/actions/Forever.h"
#include "foundation/easy/actions/Parallel.h"
#include "foundation/easy/actions/Repeat.h"
#include "foundation/easy/actions/Sequence.h"
#include "support/World.h"

using namespace Engine;
using namespace Easy;
using namespace Easy::Actions;

namespace {

// Counts its steps and the ActEnd calls a container makes on it; finishes after `steps` steps.
class Counting : public ActionBase {
 public:
  explicit Counting(int steps) : steps_(steps) {}
  // Only the progress of the current run starts over. dts, resets and ends keep adding up, so a
  // test can count across several runs.
  void Reset() override {
    ActionBase::Reset();
    done = 0;
    ++resets;
  }
  void Act(float dt) override {
    dts.push_back(dt);
    // With steps_ = 2 the first call leaves isFinish false and the second sets it; further calls
    // without a Reset keep it true.
    isFinish = ++done >= steps_;
  }
  void ActEnd() override { ++ends; }
  int done = 0, resets = 0, ends = 0;
  std::vector<float> dts;

 private:
  int steps_;
};

// Gives each test one object to attach runners to and collects the error entries of the log,
// leaving out other messages. The listener refers to the fixture, so it is removed in TearDown.
class EasyTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    go = GameObject::Create("Runner");
    logId = Debug::Subscribe([this](const LogEntry& e) {
      if (e.type == LogType::Error) errors.push_back(e.message);
    });
  }
  void TearDown() override {
    Debug::Unsubscribe(logId);
    HeadlessTest::TearDown();
  }
  // The default step is a quarter second, so four frames make one second. Quarters add up exactly
  // in floating point, which lets the tests name the very frame in which something ends.
  static void Frames(int n, float step = 0.25f) {
    for (int i = 0; i < n; ++i) Application::Step(step);
  }
  GameObject* go = nullptr;
  int logId = 0;
  std::vector<std::string> errors;
};

// Counts before it yields, so n counts take n resumptions, and one more is needed to run past the
// last yield and finish. The counter is the caller's and must outlive the routine.
Engine::Routine Steps(int* count, int n) {
  for (int i = 0; i < n; ++i) {
    ++*count;
    co_yield nullptr;
  }
}

// Counts the failing step too: with step 0 the count is 1 when the exception leaves the routine.
Engine::Routine FailsAt(int* count, int step) {
  for (int i = 0;; ++i) {
    ++*count;
    if (i == step) throw std::runtime_error("boom");
    co_yield nullptr;
  }
}

// Records its own local index. A routine that goes on shows the next number, while one made anew
// starts again at 0.
Engine::Routine Indexes(std::vector<int>* seen) {
  for (int i = 0; i < 100; ++i) {
    seen->push_back(i);
    co_yield nullptr;
  }
}

// The second child fails in its first step, so the exception has to pass through this outer
// routine to reach whoever runs it.
Engine::Routine Nested(int* count) {
  co_yield Steps(count, 2);
  co_yield FailsAt(count, 0);
}

}  // namespace

// ---- actions on their own ----

TEST(EasyActions, CallbacksInstantAndTimed) {
  // An action without a length finishes in its first step but does not guard against being stepped
  // again; leaving a finished child alone is the container's job.
  int calls = 0;
  auto instant = Callback::Create([&] { ++calls; });
  instant->Act(0);
  instant->Act(0);
  EXPECT_TRUE(instant->isFinish);
  EXPECT_EQ(calls, 2);  // it calls at every step it is asked to act

  std::vector<float> shares;
  auto timed = Callback::Create([&](float p) { shares.push_back(p); }, 1, EaseType::Linear);
  timed->Act(0.4f);
  timed->Act(0.4f);
  EXPECT_FALSE(timed->isFinish);
  timed->Act(0.4f);
  EXPECT_TRUE(timed->isFinish);
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_NEAR(shares[0], 0.4f, 1e-6);
  EXPECT_NEAR(shares[2], 1.2f, 1e-6);  // the eased share is not clamped on the last step
  // Reset also sets the clock back, so the next share is 0.5 and not 1.7.
  timed->Reset();
  EXPECT_FALSE(timed->isFinish);
  timed->Act(0.5f);
  EXPECT_NEAR(shares.back(), 0.5f, 1e-6);
}

TEST(EasyActions, DelayRunsItsChildOnTheStepItElapsesWithThatDt) {
  auto child = std::make_shared<Counting>(1);
  auto delay = Delay::Create(1, child);
  delay->Act(0.6f);
  EXPECT_TRUE(child->dts.empty());
  delay->Act(0.6f);
  ASSERT_EQ(child->dts.size(), 1u);
  // The child gets the whole 0.6 of that step, not the 0.2 by which the delay was overrun.
  EXPECT_FLOAT_EQ(child->dts[0], 0.6f);
  EXPECT_TRUE(delay->isFinish);
  ASSERT_EQ(delay->GetChildren().size(), 1u);

  auto now = std::make_shared<Counting>(1);
  auto zero = Delay::Create(0, now);
  zero->Act(0.1f);  // a delay of no length runs its child on the first step
  EXPECT_EQ(now->done, 1);
  EXPECT_TRUE(zero->isFinish);
}

TEST(EasyActions, ForeverResetsItsChildAndNeverFinishes) {
  auto child = std::make_shared<Counting>(2);
  auto loop = Forever::Create(child);
  // Each run takes two steps, so the seventh is the first step of a fourth run and causes no
  // reset.
  for (int i = 0; i < 7; ++i) loop->Act(0.1f);
  EXPECT_FALSE(loop->isFinish);
  EXPECT_EQ(child->dts.size(), 7u);
  EXPECT_EQ(child->resets, 3);  // after steps 2, 4 and 6
}

TEST(EasyActions, ParallelFinishesWhenAllHave) {
  auto a = std::make_shared<Counting>(1), b = std::make_shared<Counting>(3);
  auto both = Parallel::Create({a, b});
  both->Act(0.1f);
  EXPECT_FALSE(both->isFinish);
  both->Act(0.1f);
  both->Act(0.1f);
  EXPECT_TRUE(both->isFinish);
  EXPECT_EQ(a->dts.size(), 1u);  // a finished child is left alone
  EXPECT_EQ(b->dts.size(), 3u);

  // With no children there is nothing to wait for, so the first step finishes it.
  auto none = Parallel::Create({});
  none->Act(0.1f);
  EXPECT_TRUE(none->isFinish);
}

TEST(EasyActions, RepeatCountsRunsAndEndsTheLastOne) {
  auto child = std::make_shared<Counting>(1);
  auto thrice = Repeat::Create(3, child);
  thrice->Act(0);
  thrice->Act(0);
  EXPECT_FALSE(thrice->isFinish);
  thrice->Act(0);
  EXPECT_TRUE(thrice->isFinish);
  EXPECT_EQ(child->dts.size(), 3u);
  // Three runs have two gaps between them. The last run gets ActEnd in place of a reset, so its
  // end state is kept.
  EXPECT_EQ(child->resets, 2);  // between runs only
  EXPECT_EQ(child->ends, 1);    // after the last run
  // Once finished, a further step does not reach the child.
  thrice->Act(0);
  EXPECT_EQ(child->dts.size(), 3u);

  auto never = std::make_shared<Counting>(1);
  auto zero = Repeat::Create(0, never);
  zero->Act(0);  // nothing to run: finished at once, the child untouched
  EXPECT_TRUE(zero->isFinish);
  EXPECT_TRUE(never->dts.empty());
}

TEST(EasyActions, SequenceStartsTheNextChildOnTheNextStep) {
  auto a = std::make_shared<Counting>(1), b = std::make_shared<Counting>(2);
  auto seq = Sequence::Create({a, b});
  seq->Act(0.1f);
  EXPECT_EQ(a->ends, 1);
  EXPECT_TRUE(b->dts.empty());
  seq->Act(0.2f);
  seq->Act(0.3f);
  EXPECT_TRUE(seq->isFinish);
  // The 0.1 of the first step belongs to the first child alone; the second sees just the two later
  // steps.
  EXPECT_EQ(b->dts, (std::vector<float>{0.2f, 0.3f}));
  seq->Reset();
  EXPECT_FALSE(seq->isFinish);
  // Reset goes back to the first child, so the whole sequence can run again.
  EXPECT_EQ(seq->current, 0);

  auto empty = Sequence::Create({});
  empty->Act(0.1f);
  EXPECT_TRUE(empty->isFinish);
}

// ---- the action runner ----

TEST_F(EasyTest, ActionRunnerStepsAtTheEndOfFramesAndRemovesItself) {
  // The timeline is 0 s for the first callback, 1 s for the delayed one, one frame more for the
  // finish call and another for the removal of the component.
  std::vector<float> at;
  int finished = 0;
  auto script = EC::Sequence({EC::Callback([&] { at.push_back(Time::time()); }),
                              EC::Delay(1, EC::Callback([&] { at.push_back(Time::time()); }))});
  EasyAction* runner = EasyAction::External(go, false)->SetAction(script);
  runner->SetOnFinish([&] { ++finished; });
  // The runner destroys itself, so the raw pointer must not be used at the end; the handle turns
  // false instead.
  Handle<EasyAction> handle(runner);
  runner->Call();
  ASSERT_EQ(at.size(), 1u);  // the first step is taken at once
  EXPECT_EQ(at[0], 0);
  Frames(3);
  EXPECT_EQ(at.size(), 1u);
  Frames(1);  // 1 s of steps into the delay
  ASSERT_EQ(at.size(), 2u);
  EXPECT_FLOAT_EQ(at[1], 1.f);
  EXPECT_EQ(finished, 0);
  Frames(1);
  EXPECT_EQ(finished, 1);
  Frames(1);
  EXPECT_FALSE(handle);  // removed once finished
}

TEST_F(EasyTest, ActionRunnerIsReusedUnlessBeingRemovedOrAskedForNew) {
  EasyAction* first = EasyAction::External(go, false);
  EXPECT_EQ(EasyAction::External(go, false), first);
  EXPECT_NE(EasyAction::External(go, true), first);
  // Removal is only marked here and the component can still be found on the object, so External
  // has to pass over marked runners.
  first->SelfDestory();
  EasyAction* next = EasyAction::External(go, false);
  EXPECT_NE(next, first);
  EXPECT_FALSE(next->_deleteFlag);
}

TEST_F(EasyTest, ParallelShortcutRunsChildrenSideBySide) {
  float a = 0, b = 0;
  auto wait = EC::Action(go, EC::Parallel({EC::Callback([&](float p) { a = p; }, 1, EaseType::Linear),
                                           EC::Callback([&](float p) { b = p; }, 2, EaseType::Linear)}));
  Frames(2);
  // Half a second has passed: 0.5 / 1 for the first child and 0.5 / 2 for the second.
  EXPECT_NEAR(a, 0.5f, 1e-5);
  EXPECT_NEAR(b, 0.25f, 1e-5);
  // The returned wait lasts as long as the longest child, not the first one to finish.
  EXPECT_TRUE(wait->KeepWaiting());
  Frames(7);  // 2 s and one more round to notice
  EXPECT_FALSE(wait->KeepWaiting());
}

TEST_F(EasyTest, AnErrorInAnActionEndsTheScriptWithOnError) {
  int failed = 0, finished = 0;
  EasyAction* runner = EasyAction::External(go, false);
  runner->SetAction(EC::Callback([] { throw std::logic_error("bad step"); }));
  runner->SetOnError([&] { ++failed; })->SetOnFinish([&] { ++finished; });
  runner->Call();
  // The first step is taken inside Call, so the failure has been handled before any frame runs.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  ASSERT_EQ(errors.size(), 2u);  // type and message, then where it was caught
  EXPECT_EQ(errors[0], "std::logic_error:bad step");
  EXPECT_NE(errors[1].find("Runner"), std::string::npos);
}

TEST_F(EasyTest, PausedTimeDoesNotCountForActions) {
  float share = 0;
  EasyAction* runner = EasyAction::External(go, false);
  runner->SetAction(EC::Callback([&](float p) { share = p; }, 4, EaseType::Linear));
  runner->Call();
  Frames(2);
  runner->Pause();
  Frames(1);  // the round under way still counts
  float held = share;
  Frames(8);
  EXPECT_FLOAT_EQ(share, held);
  runner->Resume();
  Frames(3);
  // 0.125 is two quarter seconds out of a length of 4 s. Had the eight paused frames counted, 2 s
  // more would show up.
  EXPECT_NEAR(share, held + 0.125f, 1e-5);  // two rounds of a quarter second: the first only notes the time
}

// ---- the routine runner ----

TEST_F(EasyTest, CoroutineRunsWithStartFinishAndItsWait) {
  int steps = 0, started = 0, finished = 0;
  // The runner is given a function that makes the routine, not the routine itself, so that it can
  // make a fresh one when it restarts.
  EasyCoroutine* runner = EasyCoroutine::External(go, [&steps] { return Steps(&steps, 3); });
  runner->SetOnStart([&] { ++started; })->SetOnFinish([&] { ++finished; });
  auto wait = runner->Call();
  EXPECT_TRUE(runner->process.IsRunning());
  EXPECT_EQ(started, 1);
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);  // one step a frame: a step that asks for nothing waits for the next frame
  Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(wait->KeepWaiting());
  // The third step has yielded; this frame runs past it, ends the routine and releases the wait.
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(wait->KeepWaiting());
}

TEST_F(EasyTest, CoroutinePauseHoldsAndResumeGoesOn) {
  int steps = 0, paused = 0, resumed = 0;
  EasyCoroutine* runner = EasyCoroutine::External(go, [&steps] { return Steps(&steps, 20); });
  runner->SetOnPause([&] { ++paused; })->SetOnResume([&] { ++resumed; });
  runner->Pause();  // not running yet: nothing
  EXPECT_EQ(paused, 0);
  runner->Call();
  Frames(2);
  runner->Pause();
  Frames(1);  // the step already due
  int held = steps;
  Frames(5);
  EXPECT_EQ(steps, held);
  runner->Resume();
  Frames(3);
  // Whether the frame right after Resume already takes a step is left open, hence a range and not
  // one number.
  EXPECT_GE(steps, held + 2);
  EXPECT_LE(steps, held + 3);  // one step a frame at most
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(EasyTest, CoroutineErrorModes) {
  struct Mode {
    HandleMode handle;
    LogMode log;
    int attempts;  // routines made and run to their failure within 6 frames
    bool ended;
  } modes[] = {
      {HandleMode::Interrupt, LogMode::Console, 1, true},
      {HandleMode::RestartOnce, LogMode::Console, 2, true},
      {HandleMode::Restart, LogMode::None, -1, false},  // remade once a frame, never more
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(static_cast<int>(m.handle));
    errors.clear();
    int runs = 0, failures = 0, finished = 0;
    // Each routine fails in its first step, so runs is also the number of attempts and of
    // failures.
    EasyCoroutine* runner = EasyCoroutine::External(go, [&runs] { return FailsAt(&runs, 0); });
    // The runner has to stay after it finishes, because errorCount and isFinish are read below.
    runner->SetErrorHandleMode(m.handle)->SetErrorLogMode(m.log)->ShouldDeleteWhenFinish(false);
    runner->SetOnError([&] { ++failures; })->SetOnFinish([&] { ++finished; });
    runner->Call();
    Frames(2);
    // Taken after two frames, so the count of the next four does not depend on how the first
    // restart falls.
    int settled = runs;
    Frames(4);
    if (m.attempts < 0) {
      EXPECT_EQ(runs, settled + 4);  // one attempt a frame
    } else {
      EXPECT_EQ(runs, m.attempts);
    }
    EXPECT_EQ(failures, runs);
    EXPECT_EQ(runner->errorCount, runs);
    EXPECT_EQ(runner->isFinish, m.ended);
    // Ending through an error does not count as finishing: OnFinish stays silent in all three
    // modes.
    EXPECT_EQ(finished, 0);
    // A failure logs two entries, so RestartOnce with its two attempts gives four, and
    // LogMode::None gives none.
    EXPECT_EQ(errors.size(), m.log == LogMode::Console ? 2u * runs : 0u);
    // Needed for the Restart mode above all: it would go on retrying, with callbacks that refer to
    // locals of this loop pass.
    runner->Stop();
  }
}

TEST_F(EasyTest, ErrorsInNestedRoutinesReachTheRunner) {
  int steps = 0, failures = 0;
  EasyCoroutine* runner = EasyCoroutine::External(go, [&steps] { return Nested(&steps); });
  runner->SetOnError([&] { ++failures; });
  runner->Call();
  Frames(4);
  // The same counter is handed to both children: 2 + 1 = 3.
  EXPECT_EQ(steps, 3);  // the two steps of the first child, then the failing one
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(EasyTest, CoroutineResumeModesAfterSwitchingOff) {
  struct Case {
    ResumeMode mode;
    int nextIndex;  // the routine's own step index after switching back on (-1: none)
    int starts;
    bool running;
  } cases[] = {
      {ResumeMode::Stop, -1, 1, false},
      {ResumeMode::Resume, 2, 1, true},   // goes on from where it was
      {ResumeMode::Restart, 0, 2, true},  // a fresh routine, and a new start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::vector<int> seen;
    int starts = 0;
    EasyCoroutine* runner = EasyCoroutine::External(go, [&seen] { return Indexes(&seen); });
    runner->SetResumeMode(c.mode)->SetOnStart([&] { ++starts; });
    runner->Call();
    Frames(1);
    // Index 0 was recorded inside Call and index 1 in the one frame since, so a routine that goes
    // on must continue with 2.
    ASSERT_EQ(seen, (std::vector<int>{0, 1}));
    runner->SetEnabled(false);
    EXPECT_TRUE(runner->isObjectDisabled);
    Frames(3);
    EXPECT_EQ(seen.size(), 2u);  // suspended while off
    runner->SetEnabled(true);
    EXPECT_FALSE(runner->isObjectDisabled);
    Frames(2);
    if (c.nextIndex < 0) {
      EXPECT_EQ(seen.size(), 2u);
    } else {
      ASSERT_GT(seen.size(), 2u);
      EXPECT_EQ(seen[2], c.nextIndex);
    }
    // Going on is not a new start. Only Restart calls OnStart a second time.
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(runner->isRunning, c.running);
    runner->Stop();
  }
}

TEST_F(EasyTest, StopAllCoroutineTakesActiveChildrenWhenAsked) {
  GameObject* child = GameObject::Create("Child", go->transform());
  GameObject* hidden = GameObject::Create("Hidden", go->transform());
  int steps = 0;
  auto make = [&steps] { return Steps(&steps, 100); };
  EasyCoroutine::External(go, make)->Call();
  EasyCoroutine::External(child, make)->Call();
  // This runner is never started, yet it is counted below: the result is the number of runners
  // ended, whether or not they were running.
  EasyCoroutine::External(hidden, make);
  hidden->SetActive(false);
  EXPECT_EQ(EasyCoroutine::StopAllCoroutine(go, false, false), 1);
  EXPECT_EQ(EasyCoroutine::StopAllCoroutine(go, true, false), 1);  // the child's; the first is being removed
  // Lets the marked runners disappear, so that the last call finds only the one on the inactive
  // child.
  Frames(1);
  EXPECT_EQ(EasyCoroutine::StopAllCoroutine(go, true, true), 1);  // the inactive one
  int before = steps;
  // Both started routines had many steps left, so an unchanged count shows that they really
  // stopped.
  Frames(2);
  EXPECT_EQ(steps, before);
}

// ---- the timer ----

TEST_F(EasyTest, TimerRisesToOneFinishesAndRemovesItself) {
  std::vector<float> seen;
  int finished = 0;
  EasyTimer* timer = EasyTimer::External(go, false)->SetDuration(1)->SetOnProcess([&](EasyTimer* t) {
    seen.push_back(t->percentage);
  });
  timer->SetOnFinish([&] { ++finished; });
  Handle<EasyTimer> handle(timer);
  timer->Call();
  // Four frames cover the length of 1 s; the fifth leaves room for the round that reports 1 and
  // finishes.
  Frames(5);
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen.front(), 0);
  // The reported share may stand still but must not go back.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_EQ(finished, 1);
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(EasyTest, TimerEasesItsShare) {
  float share = -1;
  EC::Timer(go, 1, EaseType::EaseInQuad, [&](float p) { share = p; });
  Frames(2);  // half way: the share reported at the start of the next round
  // Three frames make 0.75 s of a length of 1 s, and it is the eased share that reaches the
  // callback.
  Frames(1);
  EXPECT_NEAR(share, 0.5625f, 1e-5);  // 0.75 squared
}

TEST_F(EasyTest, TimerMendsBadDurationsAndDelays) {
  int finished = 0, started = 0, processed = 0, resets = 0;
  // Asks for a new runner for each case, so the settings of one do not carry over to the next.
  EasyTimer* quick = EasyTimer::External(go, true)->SetDuration(-2);
  quick->SetOnFinish([&] { ++finished; });
  quick->Call();
  Frames(1);
  EXPECT_EQ(finished, 1);  // at its first advance

  EasyTimer* never = EasyTimer::External(go, true)->SetDelay(std::numeric_limits<float>::infinity());
  never->SetOnProcess([&](EasyTimer*) { ++processed; })->SetOnStart([&] { ++started; });
  never->Call();
  Frames(8);
  // Two seconds pass inside the endless delay. OnStart belongs to the end of the delay, so it has
  // not been called although the timer counts as running.
  EXPECT_EQ(started, 0);
  EXPECT_EQ(processed, 0);
  EXPECT_TRUE(never->isRunning);

  float last = -1;
  EasyTimer* endless = EasyTimer::External(go, true)->SetDuration(std::numeric_limits<float>::infinity());
  endless->SetOnProcess([&](EasyTimer* t) { last = t->percentage; })->SetOnReset([&] { ++resets; });
  endless->Call();
  Frames(4);
  // Any finite time divided by an infinite length is 0, so the share never moves. The five reports
  // are one from Call and four from the frames.
  EXPECT_EQ(last, 0);
  EXPECT_EQ(resets, 5);  // every round reports 0
  endless->Stop();
  EXPECT_NE(never->SetDelay(std::nanf(""))->delay, std::nanf(""));
  // A delay that is not a number is stored as 0, replacing the infinite one set before.
  EXPECT_EQ(never->delay, 0);
}

TEST_F(EasyTest, PausingATimerContinuesFromTheSameShare) {
  EasyTimer* timer = EasyTimer::External(go, false)->SetDuration(4);
  timer->Call();
  Frames(2);
  timer->Pause();
  Frames(1);  // the round under way still counts
  float before = timer->percentage;
  Frames(8);  // 2 s held
  // The held time must not be counted, neither now nor after Resume.
  EXPECT_FLOAT_EQ(timer->percentage, before);
  timer->Resume();
  Frames(3);  // the first round after the pause only notes the time
  // Two counted rounds of 0.25 s out of 4 s give 0.5 / 4 = 0.125.
  EXPECT_NEAR(timer->percentage, before + 0.125f, 1e-5);
}

TEST_F(EasyTest, AnErrorInATimersProcessEndsItWithOnError) {
  int failures = 0, finished = 0;
  EasyTimer* timer = EasyTimer::External(go, false)->SetDuration(1);
  timer->SetOnProcess([](EasyTimer* t) {
    // The shares come in quarters, 0, 0.25 and 0.5, so the third report is the one that throws.
    if (t->percentage > 0.3f) throw std::runtime_error("too far");
  });
  timer->SetOnError([&] { ++failures; })->SetOnFinish([&] { ++finished; });
  auto wait = timer->Call();
  Frames(4);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(errors.size(), 2u);
  // The wait is released by the error as well, so a caller waiting for the timer does not hang.
  EXPECT_FALSE(wait->KeepWaiting());
}
