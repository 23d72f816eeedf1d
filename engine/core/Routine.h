#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame.
//
//   Engine::Routine Blink() {
//     for (int i = 0; i < 3; ++i) {
//       sprite->enabled = !sprite->enabled;
//       co_yield Engine::WaitForSeconds{0.1f};
//     }
//   }
//   StartCoroutine(Blink());
//
// A routine can yield: nullptr (the next frame), WaitForSeconds (scaled time), WaitForSecondsRealtime,
// WaitForEndOfFrame, WaitForFixedUpdate, WaitUntil / WaitWhile (a condition asked once per frame), a
// shared custom wait (its KeepWaiting asked once per frame), another Routine (run to its end
// inside this one), or the RoutineHandle of a running routine (until it ends).
//
// The rules (a stopped routine never releases its waiters, a component stops only its own
// routines, copied handles are not retargeted, arguments by value, and waits with captures are
// built before the co_yield, never inside it) are in engine/README.md ("Routines").

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;

/// Base of waits that poll themselves. The engine asks KeepWaiting once per frame while something
/// waits on the object; false releases the waiter.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  /// One step of the wait: its answer is the answer of the poll.
  virtual bool MoveNext() { return KeepWaiting(); }
  /// Always empty.
  virtual const void* Current() const { return nullptr; }
  virtual void Reset() {}
  /// True to keep waiting, false to release.
  virtual bool KeepWaiting() = 0;
};
using WaitPtr = std::shared_ptr<CustomYieldInstruction>;

struct WaitForSeconds { float seconds = 0; };
struct WaitForSecondsRealtime { float seconds = 0; };
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

/// Refers to a started routine; reads as not running once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint32_t slot, std::uint32_t gen) : slot_(slot), gen_(gen) {}
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

enum class WaitKind : std::uint8_t {
  NotStarted, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Custom, Nested, Routine
};

class Routine;

/// What a routine yielded last.
struct Yielded {
  // The fields a resume looks at first, then the rarer ones.
  WaitKind kind = WaitKind::NotStarted;
  bool otherDone = false;
  RoutineHandle other;
  double until = 0;
  WaitPtr custom;
  std::function<bool()> condition;
};

/// The coroutine object. Owns its frame; starting it hands it to the engine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    // What the scheduler checks after every resume comes first, so a resume touches little of
    // the routine's frame.
    std::unique_ptr<Routine> child;  // a nested routine run to its end before this one goes on
    std::exception_ptr error;
    bool holdsWait = false;  // `current` holds a condition or a custom wait that a yield must drop
    Yielded current;

    // Declared, so that the promise is never built from the routine's own arguments (C++20
    // would otherwise take a routine's parameters as the promise's first members).
    promise_type() noexcept {}

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Routine frames come from the engine's pool of recycled frames, so starting a routine in a
    // steady game allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {  // the common case, kept inline
      if (holdsWait) [[unlikely]] {
        current.condition = nullptr;
        current.custom.reset();
        holdsWait = false;
      }
      current.kind = WaitKind::NextFrame;
      return {};
    }
    std::suspend_always yield_value(WaitForSeconds w);
    std::suspend_always yield_value(WaitForSecondsRealtime w);
    std::suspend_always yield_value(WaitForEndOfFrame);
    std::suspend_always yield_value(WaitForFixedUpdate);
    std::suspend_always yield_value(WaitUntil w);
    std::suspend_always yield_value(WaitWhile w);
    std::suspend_always yield_value(WaitPtr w);
    template <class W, class = std::enable_if_t<std::is_base_of_v<CustomYieldInstruction, W>>>
    std::suspend_always yield_value(std::shared_ptr<W> w) { return yield_value(WaitPtr(std::move(w))); }
    std::suspend_always yield_value(Routine nested);
    std::suspend_always yield_value(RoutineHandle running);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Steps the routine by hand: resumes it once; false once it has ended. An exception the
  /// routine threw is rethrown here. What it yielded is in Current().
  bool MoveNext();
  const Yielded& Current() const { return h_.promise().current; }
  /// The nested routine this one yielded and waits for, if any.
  Routine* Child() const { return h_ ? h_.promise().child.get() : nullptr; }
  bool Done() const { return !h_ || h_.done(); }
  bool Valid() const { return bool(h_); }
  Handle handle() const { return h_; }

  /// A routine that yields one custom wait and ends when it releases.
  static Routine FromWait(WaitPtr wait);

 private:
  Handle h_{};
};

namespace detail {
/// A component's live routines as the scheduler links them, first started first (slots; 0: none).
struct OwnedRoutines {
  std::uint32_t first = 0, last = 0;
};
}  // namespace detail

/// Runs every started routine at the points of the frame its wait asks for.
class RoutineScheduler {
 public:
  /// Starts `routine` owned by `owner` and runs it at once up to its first suspension.
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle handle);
  /// Stops the routine only when `owner` started it (a copied handle cannot stop the original's).
  static void Stop(RoutineHandle handle, const Component* owner);
  static void StopAll(const Component* owner);
  /// Forgets a component that is being deleted as the owner of routines that still run (one
  /// started on it after its routines were stopped goes on, owned by nobody).
  static void Disown(const Component* owner);

  // Frame loop entry points.
  static void ResumeFrame();       // next frame, seconds, conditions, custom waits
  static void ResumeFixedStep();   // WaitForFixedUpdate
  static void ResumeEndOfFrame();  // WaitForEndOfFrame
  static void Clear();             // drops every routine (tests, shutdown)
  static int RunningCount();

  // Internal: waits on another routine; the routines a component owns.
  static void MarkWaitedOn(RoutineHandle handle);
  static detail::OwnedRoutines& Owned(const Component* owner);
  static void Finished(std::uint32_t slot, std::uint32_t gen);
};

}  // namespace Engine
