/*
 * Runs coroutines on a component and checks when they are resumed, held or ended. The small
 * routines at the top leave traces through pointers to the test's own variables: counters, flags,
 * frame numbers or strings. A test starts them through the fixture's host, moves time on by single
 * frames of 1/60 s or by a span of seconds, and then compares the traces. StartCoroutine already
 * runs a body up to its first yield, so the expected counts include that first run as well as the
 * later resumes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/World.h"

using namespace Engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)
};

class Countdown : public CustomYieldInstruction {
 public:
  explicit Countdown(int n) : left(n) {}
  // Counts down before comparing, so Countdown(3) answers true, true, false and lets go at the
  // third poll. Each poll changes the count, so an extra poll in a frame would release the wait
  // too early.
  bool KeepWaiting() override { return --left > 0; }
  int left;
};

std::vector<std::string> log;

Routine Steps(std::vector<int>* frames) {
  frames->push_back(Time::frameCount());
  co_yield nullptr;
  frames->push_back(Time::frameCount());
  co_yield WaitForSeconds{0.5f};
  frames->push_back(Time::frameCount());
}

Routine Realtime(bool* done) {
  co_yield WaitForSecondsRealtime{0.5f};
  *done = true;
}

Routine Scaled(bool* done) {
  co_yield WaitForSeconds{0.5f};
  *done = true;
}

Routine Inner(std::vector<std::string>* out) {
  out->push_back("inner.start");
  co_yield nullptr;
  out->push_back("inner.end");
}

Routine Outer(std::vector<std::string>* out) {
  out->push_back("outer.start");
  co_yield Inner(out);
  out->push_back("outer.end");
}

Routine Forever(int* ticks) {
  for (;;) {
    // Counts before yielding: starting the routine already makes it 1, and each resume adds one
    // more.
    ++*ticks;
    co_yield nullptr;
  }
}

Routine WaitOn(RoutineHandle other, bool* resumed) {
  co_yield other;
  *resumed = true;
}

Routine Throws(int* reached) {
  ++*reached;
  co_yield nullptr;
  throw std::runtime_error("boom");
}

Routine Condition(bool* flag, bool* done) {
  // The lambda keeps the caller's pointer, so the flag must outlive the routine, as must the other
  // variables handed to these routines by pointer.
  WaitUntil until{[flag] { return *flag; }};
  co_yield std::move(until);
  *done = true;
}

Routine WhileHeld(bool* held, int* polls, bool* done) {
  WaitWhile hold{[held, polls] {
    ++*polls;
    return *held;
  }};
  co_yield std::move(hold);
  *done = true;
}

Routine Custom(std::shared_ptr<Countdown> wait, int* at) {
  co_yield wait;
  *at = Time::frameCount();
}

Routine EndOfFrameAndFixed(std::vector<std::string>* out) {
  co_yield WaitForEndOfFrame{};
  out->push_back("eof");
  co_yield WaitForFixedUpdate{};
  out->push_back("fixed");
}

Routine FixedForever(int* steps) {
  for (;;) {
    co_yield WaitForFixedUpdate{};
    // Counts after the wait, so unlike Forever it stays at 0 until the first physics step has been
    // served.
    ++*steps;
  }
}

Routine NestedFixedThenEnd(std::vector<std::string>* out) {
  co_yield EndOfFrameAndFixed(out);
  out->push_back("outer");
}

// Destroys its owner's object in the middle of its second resume, then yields.
Routine DestroysItsOwner(Component* owner, int* ticks) {
  ++*ticks;
  co_yield nullptr;
  ++*ticks;
  DestroyImmediate(owner->gameObject());
  // Still reached, because a coroutine can only be left at a suspension point. The increment after
  // the next yield must never run.
  ++*ticks;
  co_yield nullptr;
  ++*ticks;
}

// A routine that is handed a wait as its first argument (as a runner that re-yields the waits of
// another routine is): what it was handed must not pass for what it has yielded itself.
Routine TakesAWait(Yielded wait, int* runs) {
  (void)wait;
  for (;;) {
    ++*runs;
    co_yield nullptr;
  }
}

class RoutineTest : public test::HeadlessTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    HeadlessTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
};

}  // namespace

TEST_F(RoutineTest, RunsToFirstSuspensionAtOnceThenPerFrame) {
  std::vector<int> frames;
  int start = Time::frameCount();
  // The wait for 0.5 s begins in the second run, one frame after the start, so its 30 frames are
  // counted from there: 29 more steps leave it waiting and the 30th releases it.
  host->StartCoroutine(Steps(&frames));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], start);
  Application::Step();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], start + 1);
  // 0.5 s at 60 frames per second: 30 frames.
  for (int i = 0; i < 29; ++i) Application::Step();
  EXPECT_EQ(frames.size(), 2u);
  Application::Step();
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineTest, ARoutineHandedAWaitStillRunsAtOnceThenEachFrame) {
  Yielded far;
  far.kind = WaitKind::Seconds;
  // Far beyond the test's clock. A coroutine's promise can be constructed from the routine's
  // arguments, so if this wait were taken for a yielded one, the next step would not bring the
  // second run.
  far.until = 1e9;
  int runs = 0;
  host->StartCoroutine(TakesAWait(far, &runs));
  EXPECT_EQ(runs, 1);
  Application::Step();
  EXPECT_EQ(runs, 2);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealtimeWaitsDoNot) {
  bool scaled = false, real = false;
  host->StartCoroutine(Scaled(&scaled));
  host->StartCoroutine(Realtime(&real));
  // Set right after both starts, before any frame, so the scaled wait has used up nothing. The
  // later 0.6 s must therefore cover its full 0.5 s.
  Time::setTimeScale(0);
  RunFor(1.0f);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::setTimeScale(1);
  RunFor(0.6f);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuter) {
  std::vector<std::string> out;
  host->StartCoroutine(Outer(&out));
  // The inner routine starts within the same call that reaches the outer's yield; no frame passes
  // between the two.
  EXPECT_EQ(out, (std::vector<std::string>{"outer.start", "inner.start"}));
  Application::Step();
  // The outer goes on in the same frame in which the inner ends, so nesting costs no extra frame.
  EXPECT_EQ(out, (std::vector<std::string>{"outer.start", "inner.start", "inner.end", "outer.end"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  int a = 0, b = 0;
  auto ha = host->StartCoroutine(Forever(&a));
  host->StartCoroutine(Forever(&b));
  Application::Step();
  EXPECT_EQ(a, 2);
  host->StopCoroutine(ha);
  EXPECT_FALSE(ha.IsRunning());
  Application::Step();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host->StopAllCoroutines();
  Application::Step();
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfItsOwnerAndNoOther) {
  // Two owners' routines started in turns; one of the first owner's stopped out of the middle.
  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  int a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0;
  host->StartCoroutine(Forever(&a1));
  other->StartCoroutine(Forever(&b1));
  auto middle = host->StartCoroutine(Forever(&a2));
  other->StartCoroutine(Forever(&b2));
  host->StartCoroutine(Forever(&a3));
  // Stopped before any frame has run, so a2 keeps the 1 from its start. By the end a1 and a3 have
  // one resume on top of that, b1 and b2 two.
  host->StopCoroutine(middle);
  Application::Step();
  host->StopAllCoroutines();
  Application::Step();
  EXPECT_EQ(a1, 2);
  EXPECT_EQ(a2, 1);
  EXPECT_EQ(a3, 2);
  EXPECT_EQ(b1, 3);
  EXPECT_EQ(b2, 3);

  // Routines started after a stop-all are stopped by the next one, and destroying the other
  // owner ends the rest.
  auto again = host->StartCoroutine(Forever(&a1));
  host->StopAllCoroutines();
  EXPECT_FALSE(again.IsRunning());
  // Destroy takes effect at the end of the frame, so the other owner's routines get one more
  // resume, 3 to 4, before they end.
  Destroy(other->gameObject());
  Application::Step();
  EXPECT_EQ(a1, 3);
  EXPECT_EQ(b1, 4) << "ended at the end of the frame it was destroyed in";
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerEndsAtItsNextYield) {
  int ticks = 0;
  // The start counts 1 and the second resume adds 2, one on each side of the destruction. A count
  // of 4 would mean that the body was resumed after its owner had gone.
  auto h = host->StartCoroutine(DestroysItsOwner(host, &ticks));
  Application::Step();
  EXPECT_EQ(ticks, 3) << "the resume under way runs on to its yield";
  EXPECT_FALSE(h.IsRunning());
  Application::Step();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsRoutinesDeactivatingEndsThem) {
  int ticks = 0;
  auto h = host->StartCoroutine(Forever(&ticks));
  host->SetEnabled(false);
  Application::Step();
  EXPECT_EQ(ticks, 2);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Activating the object again does not revive the ended routine: ticks stays at 2 until a new
  // one is started.
  host->gameObject()->SetActive(true);
  Application::Step();
  EXPECT_EQ(ticks, 2);
  // Active again, it may start routines anew.
  auto again = host->StartCoroutine(Forever(&ticks));
  EXPECT_TRUE(again.IsRunning());
  EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
  int ticks = 0;
  auto h = host->StartCoroutine(Forever(&ticks));
  Destroy(host->gameObject());
  Application::Step();
  EXPECT_FALSE(h.IsRunning());
  // Read after the step, since the routine may still be resumed in the frame in which its object
  // is destroyed.
  int before = ticks;
  Application::Step();
  EXPECT_EQ(ticks, before);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  int ticks = 0;
  host->gameObject()->SetActive(false);
  // A refused start does not even run the body to its first yield, and the handle it returns
  // reports not running.
  auto h = host->StartCoroutine(Forever(&ticks));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineStaysSuspended) {
  int ticks = 0;
  bool resumed = false;
  auto forever = host->StartCoroutine(Forever(&ticks));
  host->StartCoroutine(WaitOn(forever, &resumed));
  Application::Step();
  // Being stopped does not count as finishing, so the waiter must not be released by it.
  host->StopCoroutine(forever);
  RunFor(0.5f);
  EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, WaitingOnAFinishedRoutineGoesOn) {
  bool scaled = false, resumed = false;
  auto h = host->StartCoroutine(Scaled(&scaled));
  host->StartCoroutine(WaitOn(h, &resumed));
  RunFor(0.55f);
  EXPECT_TRUE(scaled);
  // One more frame, which allows for the waiter being resumed a frame after the routine it waits
  // on has finished.
  Application::Step();
  EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  std::vector<LogEntry> entries;
  int id = Debug::Subscribe([&](const LogEntry& e) { entries.push_back(e); });
  int reached = 0, ticks = 0;
  // The throw comes at the second resume, inside Step, so the scheduler has to catch it there and
  // still keep the other routine.
  auto bad = host->StartCoroutine(Throws(&reached));
  auto good = host->StartCoroutine(Forever(&ticks));
  Application::Step();
  // The subscriber refers to the local vector, so it has to go before the test returns. Doing it
  // ahead of the ASSERT covers a failing run too.
  Debug::Unsubscribe(id);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].type, LogType::Exception);
  EXPECT_EQ(entries[0].message, "boom");
}

TEST_F(RoutineTest, ConditionsAndCustomWaitsArePolledOncePerFrame) {
  bool flag = false, done = false;
  host->StartCoroutine(Condition(&flag, &done));
  Application::Step();
  EXPECT_FALSE(done);
  flag = true;
  Application::Step();
  EXPECT_TRUE(done);

  bool held = true, released = false;
  int polls = 0;
  host->StartCoroutine(WhileHeld(&held, &polls, &released));
  Application::Step();
  Application::Step();
  EXPECT_FALSE(released);
  // Two steps make two polls, so starting the routine does not poll the wait.
  EXPECT_EQ(polls, 2) << "asked once per frame";
  held = false;
  Application::Step();
  EXPECT_TRUE(released);
  EXPECT_EQ(polls, 3);
  Application::Step();
  EXPECT_EQ(polls, 3) << "not asked again once released";

  int at = -1;
  auto wait = std::make_shared<Countdown>(3);
  int start = Time::frameCount();
  host->StartCoroutine(Custom(wait, &at));
  // About 12 frames, well past the three needed, so the recorded frame shows when the wait let go
  // and not when the run stopped.
  RunFor(0.2f);
  EXPECT_EQ(at, start + 3) << "polled at frames +1, +2, +3; released when the third poll says stop";
}

TEST_F(RoutineTest, CustomWaitStartedAsRoutineOfItsOwn) {
  auto wait = std::make_shared<Countdown>(2);
  // The wait itself is started, without a routine around it. Countdown(2) holds at the first poll
  // and ends at the second.
  auto h = host->StartCoroutine(wait);
  EXPECT_TRUE(h.IsRunning());
  Application::Step();
  EXPECT_TRUE(h.IsRunning());
  Application::Step();
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
  std::vector<std::string> out;
  host->StartCoroutine(EndOfFrameAndFixed(&out));
  // Reaches the end of this frame only. The wait for a physics step begins there, so it is served
  // in a later frame.
  Application::Step();
  EXPECT_EQ(out, (std::vector<std::string>{"eof"}));
  RunFor(0.05f);
  EXPECT_EQ(out, (std::vector<std::string>{"eof", "fixed"}));
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaitersSurviveStopsAndNesting) {
  // Stopping routines that wait on the physics step, and reusing their slots, must not leave
  // later waiters unserved.
  int stoppedSteps = 0;
  auto first = host->StartCoroutine(FixedForever(&stoppedSteps));
  auto second = host->StartCoroutine(FixedForever(&stoppedSteps));
  RunFor(0.1f);
  const int before = stoppedSteps;
  EXPECT_GT(before, 0);
  host->StopCoroutine(first);
  host->StopCoroutine(second);
  RunFor(0.1f);
  EXPECT_EQ(stoppedSteps, before);

  int steps = 0;
  host->StartCoroutine(FixedForever(&steps));
  std::vector<std::string> out;
  // The inner routine waits first on the end of the frame and then on physics while the outer is
  // suspended on it, so both kinds of wait must find the nested routine.
  host->StartCoroutine(NestedFixedThenEnd(&out));
  Application::Step();
  EXPECT_EQ(out, (std::vector<std::string>{"eof"}));
  RunFor(0.1f);
  EXPECT_EQ(out, (std::vector<std::string>{"eof", "fixed", "outer"}));
  // The single step before the 0.1 s counts as well, and where the physics steps fall within the
  // frames varies, hence the tolerance of one and a half steps.
  EXPECT_NEAR(steps, 0.1f / Time::fixedDeltaTime(), 1.5f);
}

TEST_F(RoutineTest, SteppedByHandSeesYieldsAndExceptions) {
  int reached = 0;
  Routine r = Throws(&reached);
  // Without the scheduler, MoveNext runs the body to its next yield and lets an exception through
  // to the caller instead of logging it. A yielded nullptr shows up as NextFrame.
  EXPECT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind, WaitKind::NextFrame);
  EXPECT_THROW(r.MoveNext(), std::runtime_error);
  EXPECT_EQ(reached, 1);
}

TEST_F(RoutineTest, ACopiedHandleCannotStopTheOriginalsRoutine) {
  int ticks = 0;
  auto h = host->StartCoroutine(Forever(&ticks));
  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  // A component can stop only its own routines: the same handle has no effect here and works
  // through host below.
  other->StopCoroutine(h);
  EXPECT_TRUE(h.IsRunning());
  host->StopCoroutine(h);
  EXPECT_FALSE(h.IsRunning());
}

namespace {
// A wait whose poll stops the routine that waits on it, as a tween that cancels its own move does.
class StopsItsWaiter : public CustomYieldInstruction {
 public:
  bool KeepWaiting() override {
    // Stops the routine while this object's own method is still on the stack. If that routine
    // holds the last reference, the object must be kept alive until the poll returns, or the write
    // to polled would touch freed memory.
    if (owner && handle) owner->StopCoroutine(*handle);
    polled = true;
    return true;  // reads its own state after the stop
  }
  Component* owner = nullptr;
  // Points to the test's handle, since the handle's value is not known until StartCoroutine has
  // returned.
  RoutineHandle* handle = nullptr;
  bool polled = false;
};

Routine WaitOnce(std::shared_ptr<StopsItsWaiter> w, bool* resumed) {
  co_yield w;
  *resumed = true;
}
}  // namespace

TEST_F(RoutineTest, AWaitThatStopsItsOwnRoutineDuringItsPollIsSafe) {
  auto wait = std::make_shared<StopsItsWaiter>();
  std::weak_ptr<StopsItsWaiter> watch = wait;
  RoutineHandle h;
  bool resumed = false;
  wait->owner = host;
  // h is still empty here. It is filled by the assignment below, before the first Step polls the
  // wait and reads it.
  wait->handle = &h;
  h = host->StartCoroutine(WaitOnce(wait, &resumed));
  wait.reset();  // only the routine holds it now
  Application::Step();
  EXPECT_FALSE(h.IsRunning());
  // The poll answered true and its routine was already stopped, so the body must not go on past
  // its yield.
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(watch.expired()) << "freed once the poll returned";
}
