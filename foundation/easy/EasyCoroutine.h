#pragma once
// A component that runs one routine with start, finish, pause, error and restart handling.
//
//   Easy::EasyCoroutine::External(go, [] { return Blink(); })
//       ->SetOnFinish([] { Engine::Debug::Log("done"); })
//       ->Call();                              // answers an EasyWait that a routine can yield
//
// The routine is stepped by the runner, which waits on whatever it yields (a nested routine is
// stepped the same way, so its errors reach the runner too). An error is logged by `logMode`,
// reported through `onError`, and ends the run or remakes the routine from `onFrame` by
// `handleMode`. Switching the component off suspends the routine; switching it on again stops,
// resumes or restarts it by `resumeMode`. By default the runner removes itself once finished.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/easy/EasyModes.h"

namespace Easy {

class EasyWait;

class EasyCoroutine : public Engine::Component {
  ENGINE_COMPONENT(EasyCoroutine)

 public:
  using RoutineMaker = std::function<Engine::Routine()>;
  using Callback = std::function<void()>;

  EasyCoroutine() = default;
  // The routine being run belongs to this runner alone: copies of a template start without one.
  EasyCoroutine(const EasyCoroutine& other);

  /// A new runner on `object` (optionally with the function that makes its routine).
  static EasyCoroutine* External(Engine::GameObject* object);
  static EasyCoroutine* External(Engine::GameObject* object, RoutineMaker makeRoutine);

  // Chainable set-up.
  EasyCoroutine* SetOnFrame(RoutineMaker value);
  EasyCoroutine* SetOnce(Engine::Routine routine);
  EasyCoroutine* SetOnStart(Callback value);
  EasyCoroutine* SetOnFinish(Callback value);
  EasyCoroutine* SetOnPause(Callback value);
  EasyCoroutine* SetOnResume(Callback value);
  EasyCoroutine* SetOnError(Callback value);
  EasyCoroutine* SetErrorHandleMode(HandleMode value);
  EasyCoroutine* SetErrorLogMode(LogMode value);
  EasyCoroutine* SetResumeMode(ResumeMode value);
  EasyCoroutine* ShouldDeleteWhenFinish(bool value);

  /// Stops any run, clears the finish and error state and, on an active object, starts `run`.
  /// Answers a wait that holds while this run goes on.
  virtual std::shared_ptr<EasyWait> Call();
  /// Stops the running routine (its progress is dropped), clearing the pause and running flags.
  virtual void Stop();
  /// Only while running and not finished: holds the routine at the end of each frame.
  virtual void Pause();
  virtual void Resume();
  /// A new routine from `onFrame`, or none.
  virtual void ResetItor();

  /// Stops every routine of the runner and removes it (at the end of the frame).
  void SelfDestory();
  /// Stops and removes the runners of `object` (with its descendants when `includeChildren`,
  /// inactive ones too when `includeInactive`); answers how many.
  static int StopAllCoroutine(Engine::GameObject* object, bool includeChildren, bool includeInactive);

  Engine::RoutineHandle process;
  Engine::Routine itor;
  RoutineMaker onFrame;
  Callback onStart, onFinish, onPause, onResume, onError;
  HandleMode handleMode = HandleMode::Interrupt;
  LogMode logMode = LogMode::Console;
  ResumeMode resumeMode = ResumeMode::Resume;
  bool isRunning = false;
  bool isFinish = false;
  bool isPause = false;
  bool isObjectDisabled = false;
  bool isError = false;
  int errorCount = 0;
  bool deleteWhenFinish = true;
  bool _deleteFlag = false;

 protected:
  /// The run itself; the timer and the action runner have their own.
  virtual Engine::Routine run();

  void OnEnable() override;
  void OnDisable() override;

  /// Logs the error being handled (in Console mode) and marks the runner failed.
  void Fail();
  /// Ends a run: flags, the finish or error callback, and the removal when asked for.
  void End(bool failed);

 private:
  enum class Step { Yielded, Ended, Failed };
  /// Steps the routine (the innermost nested one first) up to its next wait.
  Step Advance();
  /// Waits on what the routine being stepped yielded.
  static Engine::Routine WaitOn(Engine::Yielded yielded);

  std::vector<Engine::Routine*> nested_;  // nested routines being stepped, innermost last
};

}  // namespace Easy
