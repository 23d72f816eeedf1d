/*
 * Drives a routine step by step from a coroutine of its own. Call starts run, which loops: Advance
 * steps the innermost nested routine to its next wait, WaitOn serves that wait, and then isPause
 * is looked at. Advance catches errors and hands them back as a Step, so run can either end or
 * remake the routine through ResetItor. OnDisable stops the stepping but leaves itor, nested_ and
 * isRunning in place, from which OnEnable can carry on.
 */
#include "foundation/easy/EasyCoroutine.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/easy/EasyWait.h"
#include "foundation/easy/ErrorReport.h"

namespace Easy {

// The flags, errorCount and nested_ keep their defaults, so a copy of a running or removed runner
// starts idle.
EasyCoroutine::EasyCoroutine(const EasyCoroutine& other)
    : Engine::Component(other),
      onFrame(other.onFrame),
      onStart(other.onStart),
      onFinish(other.onFinish),
      onPause(other.onPause),
      onResume(other.onResume),
      onError(other.onError),
      handleMode(other.handleMode),
      logMode(other.logMode),
      resumeMode(other.resumeMode),
      deleteWhenFinish(other.deleteWhenFinish) {}

EasyCoroutine* EasyCoroutine::External(Engine::GameObject* object) {
  return object ? object->AddComponent<EasyCoroutine>() : nullptr;
}

EasyCoroutine* EasyCoroutine::External(Engine::GameObject* object, RoutineMaker makeRoutine) {
  EasyCoroutine* runner = External(object);
  if (runner) runner->onFrame = std::move(makeRoutine);
  return runner;
}

EasyCoroutine* EasyCoroutine::SetOnFrame(RoutineMaker value) { onFrame = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetOnce(Engine::Routine routine) {
  // nested_ holds plain pointers to routines nested in the old itor. Advance prefers them to itor,
  // so leftovers would be stepped in place of the new routine.
  nested_.clear();
  itor = std::move(routine);
  return this;
}
EasyCoroutine* EasyCoroutine::SetOnStart(Callback value) { onStart = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetOnFinish(Callback value) { onFinish = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetOnPause(Callback value) { onPause = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetOnResume(Callback value) { onResume = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetOnError(Callback value) { onError = std::move(value); return this; }
EasyCoroutine* EasyCoroutine::SetErrorHandleMode(HandleMode value) { handleMode = value; return this; }
EasyCoroutine* EasyCoroutine::SetErrorLogMode(LogMode value) { logMode = value; return this; }
EasyCoroutine* EasyCoroutine::SetResumeMode(ResumeMode value) { resumeMode = value; return this; }
EasyCoroutine* EasyCoroutine::ShouldDeleteWhenFinish(bool value) { deleteWhenFinish = value; return this; }

std::shared_ptr<EasyWait> EasyCoroutine::Call() {
  Stop();
  isFinish = false;
  isError = false;
  errorCount = 0;
  auto wait = std::make_shared<EasyWait>(this);
  // An inactive object gets a wait but no run, and enabling it later starts none, because OnEnable
  // acts only when isRunning is set.
  if (gameObject()->activeInHierarchy()) {
    Engine::RoutineHandle started = StartCoroutine(run());
    // A run that ended (and removed itself) at once leaves no handle behind.
    if (isRunning) process = started;
  }
  return wait;
}

void EasyCoroutine::Stop() {
  if (process.IsRunning()) StopCoroutine(process);
  process = {};
  isPause = false;
  isRunning = false;
}

void EasyCoroutine::Pause() {
  if (!isRunning || isFinish) return;
  // This class's run looks at the flag only after the wait in progress: a pause during a 2 s wait
  // lets it run out, then holds the next step.
  isPause = true;
  if (onPause) onPause();
}

void EasyCoroutine::Resume() {
  if (!isRunning || isFinish) return;
  isPause = false;
  if (onResume) onResume();
}

void EasyCoroutine::ResetItor() {
  nested_.clear();
  itor = onFrame ? onFrame() : Engine::Routine();
}

void EasyCoroutine::SelfDestory() {
  StopAllCoroutines();
  process = {};
  // Removal waits for the end of the frame; until then the flag keeps EasyAction::External and
  // StopAllCoroutine from picking this runner.
  _deleteFlag = true;
  Engine::Destroy(this);
}

int EasyCoroutine::StopAllCoroutine(Engine::GameObject* object, bool includeChildren, bool includeInactive) {
  if (!object) return 0;
  std::vector<EasyCoroutine*> runners = includeChildren ? object->GetComponentsInChildren<EasyCoroutine>(includeInactive)
                                                        : object->GetComponents<EasyCoroutine>();
  int stopped = 0;
  for (EasyCoroutine* runner : runners) {
    if (runner->_deleteFlag) continue;  // already on its way out
    runner->Stop();
    runner->SelfDestory();
    ++stopped;
  }
  return stopped;
}

void EasyCoroutine::OnDisable() {
  isObjectDisabled = true;
  // The routine keeps its place; only the run that steps it goes.
  if (isRunning && !isFinish && process.IsRunning()) StopCoroutine(process);
  process = {};
}

void EasyCoroutine::OnEnable() {
  if (isObjectDisabled && isRunning && !isFinish && gameObject()->activeInHierarchy()) {
    switch (resumeMode) {
      case ResumeMode::Stop:
        isPause = false;
        isRunning = false;
        break;
      case ResumeMode::Restart:
        ResetItor();
        [[fallthrough]];
      case ResumeMode::Resume: {
        Engine::RoutineHandle started = StartCoroutine(run());
        if (isRunning) process = started;
        break;
      }
    }
  }
  // Cleared last: the run started above reads it to tell a resume, which skips onStart, from a new
  // start.
  isObjectDisabled = false;
}

void EasyCoroutine::Fail() {
  ErrorReport report = ErrorReport::OfCurrent();
  if (logMode == LogMode::Console) report.Log(std::string(TypeName()) + " on \"" + name() + "\"");
  isError = true;
}

void EasyCoroutine::End(bool failed) {
  isRunning = false;
  isFinish = true;
  if (failed) {
    if (onError) onError();
  } else if (onFinish) {
    onFinish();
  }
  if (deleteWhenFinish) SelfDestory();
}

EasyCoroutine::Step EasyCoroutine::Advance() {
  for (;;) {
    // If itor yields B and B yields a one-second wait, the first pass pushes B and the second
    // steps B and returns Yielded. When B ends it is popped, and itor goes on in the same call.
    Engine::Routine* top = nested_.empty() ? &itor : nested_.back();
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (...) {
      // An error in a nested routine drops the whole chain; the routines waiting on it cannot
      // catch it.
      Fail();
      nested_.clear();
      return Step::Failed;
    }
    if (!more) {
      if (nested_.empty()) return Step::Ended;
      nested_.pop_back();  // the routine that waited on it goes on at once
      continue;
    }
    if (top->Current().kind == Engine::WaitKind::Nested) {
      nested_.push_back(top->Child());
      continue;
    }
    return Step::Yielded;
  }
}

Engine::Routine EasyCoroutine::WaitOn(Engine::Yielded y) {
  using Engine::WaitKind;
  // until is a point in time, so the remaining seconds are worked out here: 12.5 at time 12 gives
  // 0.5. y is a copy, so moving from it leaves the routine's own wait intact.
  switch (y.kind) {
    case WaitKind::Seconds:
      co_yield Engine::WaitForSeconds{static_cast<float>(y.until - Engine::Time::timeAsDouble())};
      break;
    case WaitKind::Realtime:
      co_yield Engine::WaitForSecondsRealtime{static_cast<float>(y.until - Engine::Time::realtimeAsDouble())};
      break;
    case WaitKind::EndOfFrame: co_yield Engine::WaitForEndOfFrame{}; break;
    case WaitKind::FixedUpdate: co_yield Engine::WaitForFixedUpdate{}; break;
    case WaitKind::Until: co_yield Engine::WaitUntil{std::move(y.condition)}; break;
    case WaitKind::While: co_yield Engine::WaitWhile{std::move(y.condition)}; break;
    case WaitKind::Custom: co_yield std::move(y.custom); break;
    case WaitKind::Routine: co_yield y.other; break;
    // A step that asks for nothing waits for the next frame, so a routine that never asks for
    // anything cannot hold the frame.
    default: co_yield nullptr; break;
  }
}

Engine::Routine EasyCoroutine::run() {
  isRunning = true;
  isFinish = false;
  // A run resumed after the object was switched off and on is not a new start.
  if (!(isObjectDisabled && resumeMode != ResumeMode::Restart) && onStart) onStart();
  // A routine from SetOnce, or one kept through a resume, is used as it stands; a new one is made
  // only when there is none or it is spent.
  if (!itor.Valid() || itor.Done()) ResetItor();
  int madeInFrame = Engine::Time::frameCount();
  while (itor.Valid()) {
    Step step = Advance();
    if (step == Step::Ended) break;
    if (step == Step::Failed) {
      ++errorCount;
      if (onError) onError();
      // Without onFrame nothing can remake the routine. Under RestartOnce the first error makes
      // errorCount 1 and leads to a remake; the second makes it 2 and stops.
      bool stop = handleMode == HandleMode::Interrupt || !onFrame ||
                  (handleMode == HandleMode::RestartOnce && errorCount > 1);
      if (stop) break;
      // A routine that fails at once is remade on the next frame, so it floods neither the frame
      // nor the log.
      if (madeInFrame == Engine::Time::frameCount()) co_yield nullptr;
      madeInFrame = Engine::Time::frameCount();
      ResetItor();
      continue;
    }
    co_yield WaitOn(itor.Valid() && !nested_.empty() ? nested_.back()->Current() : itor.Current());
    while (isPause) co_yield Engine::WaitForEndOfFrame{};
  }
  // onError was called for each error as it happened; the end only finishes the run.
  isRunning = false;
  isFinish = true;
  // isError stays set after a remake, so a run that recovered from an error skips onFinish too.
  if (!isError && onFinish) onFinish();
  if (deleteWhenFinish) SelfDestory();
}

}  // namespace Easy
