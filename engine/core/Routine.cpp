#include "engine/core/Routine.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

enum class Phase { Start, Frame, Fixed, EndOfFrame };

// A started routine's slot. The state a pass reads for every routine lives in its `Live` record
// instead, so the common resume touches the live list and the routine's frame and nothing else.
struct Entry {
  Routine root;
  const Component* owner = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t livePlace = 0;  // place in Scheduler::live while active
  bool active = false;
  bool waitedOn = false;
  // The owner's live routines in the order they started, so stopping them all walks only those.
  std::uint32_t ownerPrev = 0, ownerNext = 0;
};

// A live routine, in the order routines started.
struct Live {
  std::uint32_t slot = 0;  // 0: ended since
  int lastFrame = -1;      // the frame it was last resumed in
  void* frame = nullptr;   // its root's frame
  // When a wait for seconds ends (the innermost routine's), so that a pass passes over a routine
  // that waits without reaching into its frame: a pickup at rest costs a look at this record.
  double until = 0;
  // The innermost routine's wait, kept here so that a pass skips routines that are not its own
  // without reaching into their frames.
  WaitKind wait = WaitKind::NotStarted;
  bool running = false;        // being resumed (or polled) right now
  bool stopRequested = false;  // stopped while running: ends once the resume returns
};

struct Scheduler {
  std::vector<Entry> entries = std::vector<Entry>(1);  // slot 0 unused
  std::vector<std::uint32_t> free;
  // The live routines (slot 0: ended since), so a pass walks live routines only however many
  // have lived before.
  std::vector<Live> live;
  std::size_t holes = 0;
  int passes = 0;  // passes under way: the live list is compacted only when none is
  int running = 0;
  int fixedWaiters = 0;  // routines waiting for the next physics step
  int endWaiters = 0;    // routines waiting for the end of the frame
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

constexpr double kTimeSlack = 1e-5;

void CountWaiter(Scheduler& s, WaitKind wait, int delta) {
  if (wait == WaitKind::FixedUpdate) s.fixedWaiters += delta;
  else if (wait == WaitKind::EndOfFrame) s.endWaiters += delta;
}

// The live record of an active slot. Starting a routine may move the live list: fetch it again
// after anything that runs game code.
Live& LiveOf(Scheduler& s, std::uint32_t slot) { return s.live[s.entries[slot].livePlace]; }

void SetWait(Scheduler& s, Live& l, WaitKind wait) {
  CountWaiter(s, l.wait, -1);
  CountWaiter(s, wait, +1);
  l.wait = wait;
}

Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child->handle();
  return h;
}

Routine::Handle ParentOf(Routine::Handle root, Routine::Handle h) {
  for (Routine::Handle p = root; p.promise().child; p = p.promise().child->handle())
    if (p.promise().child->handle() == h) return p;
  return {};
}

// Whether a wait that runs no game code is over.
bool Ready(const Yielded& y, Routine::Handle h, Phase phase) {
  switch (y.kind) {
    case WaitKind::NotStarted: return true;
    case WaitKind::Nested: return !h.promise().child;
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
    case WaitKind::FixedUpdate: return phase == Phase::Fixed;
    default: break;
  }
  if (phase != Phase::Frame) return false;
  switch (y.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() + kTimeSlack >= y.until;
    case WaitKind::Realtime: return Time::realtimeAsDouble() + kTimeSlack >= y.until;
    case WaitKind::Routine: return y.otherDone;
    default: return true;
  }
}

bool AsksGameCode(WaitKind kind) {
  return kind == WaitKind::Until || kind == WaitKind::While || kind == WaitKind::Custom;
}

// Whether a wait that asks game code (a condition or a custom poll) is over. Only once a frame.
bool AskReady(Yielded& y) {
  switch (y.kind) {
    case WaitKind::Until: return !y.condition || y.condition();
    case WaitKind::While: return !y.condition || !y.condition();
    case WaitKind::Custom: return !y.custom || !y.custom->MoveNext();
    default: return true;
  }
}

void LinkToOwner(Scheduler& s, std::uint32_t slot) {
  Entry& e = s.entries[slot];
  if (!e.owner) return;
  detail::OwnedRoutines& owned = RoutineScheduler::Owned(e.owner);
  e.ownerPrev = owned.last;
  e.ownerNext = 0;
  if (owned.last) s.entries[owned.last].ownerNext = slot;
  else owned.first = slot;
  owned.last = slot;
}

void UnlinkFromOwner(Scheduler& s, std::uint32_t slot) {
  Entry& e = s.entries[slot];
  if (!e.owner) return;
  detail::OwnedRoutines& owned = RoutineScheduler::Owned(e.owner);
  if (e.ownerPrev) s.entries[e.ownerPrev].ownerNext = e.ownerNext;
  else owned.first = e.ownerNext;
  if (e.ownerNext) s.entries[e.ownerNext].ownerPrev = e.ownerPrev;
  else owned.last = e.ownerPrev;
  e.ownerPrev = e.ownerNext = 0;
}

// A routine in the middle of its resume stops itself once the resume returns; it belongs to no
// owner from now on, since the owner may be gone by then.
void RequestStop(Scheduler& s, std::uint32_t slot) {
  LiveOf(s, slot).stopRequested = true;
  UnlinkFromOwner(s, slot);
  s.entries[slot].owner = nullptr;
}

void Kill(std::uint32_t slot) {
  Scheduler& s = S();
  Entry& e = s.entries[slot];
  if (!e.active) return;
  UnlinkFromOwner(s, slot);
  Live& l = s.live[e.livePlace];
  SetWait(s, l, WaitKind::NotStarted);
  l.slot = 0;
  l.running = false;
  l.stopRequested = false;
  e.active = false;
  e.owner = nullptr;
  ++e.generation;
  --s.running;
  ++s.holes;
  Routine dying = std::move(e.root);  // destroyed after the entry is consistent again
  s.free.push_back(slot);
}

// Logs the exception that escaped a routine and ends that routine only.
[[gnu::noinline]] void Fail(std::uint32_t slot, std::exception_ptr error) {
  std::string what = "routine failed";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  Debug::LogException(what);
  Kill(slot);
}

// After a resume of `h` (the innermost routine of `slot`): carries out a stop, an error or the
// end of the routine. True when the routine is done for this pass, false when it goes on at once
// (a nested routine started or ended).
bool Settle(Scheduler& s, std::uint32_t slot, Routine::Handle root, Routine::Handle h) {
  Live& after = LiveOf(s, slot);  // resuming may have started routines and moved the tables
  after.running = false;
  if (after.stopRequested) [[unlikely]] {
    Kill(slot);
    return true;
  }
  Routine::promise_type& promise = h.promise();
  if (promise.error) [[unlikely]] {
    Fail(slot, promise.error);
    return true;
  }
  if (h.done()) {
    if (h == root) {
      std::uint32_t gen = s.entries[slot].generation;
      bool waited = s.entries[slot].waitedOn;
      Kill(slot);
      if (waited) RoutineScheduler::Finished(slot, gen);
      return true;
    }
    Routine::Handle parent = ParentOf(root, h);
    parent.promise().child.reset();
    return false;  // the parent goes on in the same frame
  }
  if (promise.current.kind != after.wait) SetWait(s, after, promise.current.kind);
  after.until = promise.current.until;
  return after.wait != WaitKind::Nested;
}

// Resumes the routine of `slot` while what it waits for is ready.
void Run(Scheduler& s, std::uint32_t slot, Phase phase, const int frame) {
  for (;;) {
    Routine::Handle root = s.entries[slot].root.handle();
    Routine::Handle h = Innermost(root);
    Yielded& y = h.promise().current;
    if (AsksGameCode(y.kind)) {
      if (phase != Phase::Frame) return;
      // The poll or condition may stop this very routine (or destroy its owner): hold the wait
      // and mark the routine busy so the stop is carried out only after the poll has returned.
      WaitPtr polled = y.custom;
      LiveOf(s, slot).running = true;
      bool ready = AskReady(y);
      Live& after = LiveOf(s, slot);
      after.running = false;
      if (after.stopRequested) {
        Kill(slot);
        return;
      }
      if (!ready) return;
      if (y.condition) y.condition = nullptr;
      if (y.custom) y.custom.reset();
    } else if (!Ready(y, h, phase)) {
      return;
    }
    Live& l = LiveOf(s, slot);
    l.running = true;
    l.lastFrame = frame;
    h.resume();
    if (Settle(s, slot, root, h)) return;
  }
}

void Advance(Scheduler& s, std::uint32_t slot, Phase phase, const int frame) {
  if (!s.entries[slot].active) return;
  const Live& l = LiveOf(s, slot);
  if (l.running || (phase == Phase::Frame && l.lastFrame == frame)) return;
  Run(s, slot, phase, frame);
}

void CompactLive(Scheduler& s) {
  if (s.holes == 0 || s.passes > 0) return;
  std::size_t out = 0;
  for (const Live& l : s.live) {
    if (!l.slot) continue;
    s.entries[l.slot].livePlace = static_cast<std::uint32_t>(out);
    s.live[out++] = l;
  }
  s.live.resize(out);
  s.holes = 0;
}

// Whether a pass of `phase` has anything to do for a routine waiting on `wait`.
bool Concerns(WaitKind wait, Phase phase) {
  switch (wait) {
    case WaitKind::FixedUpdate: return phase == Phase::Fixed;
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
    case WaitKind::NotStarted:
    case WaitKind::Nested: return true;
    default: return phase == Phase::Frame;
  }
}

template <Phase phase>
void Pass() {
  Scheduler& s = S();
  CompactLive(s);
  const int frame = Time::frameCount();
  [[maybe_unused]] const double now = Time::timeAsDouble(), realNow = Time::realtimeAsDouble();
  // Routines started during the pass wait for the next one.
  const std::size_t n = s.live.size();
  ++s.passes;
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < n; ++i) {
    // Routine frames lie wherever they were made: ask for one a few steps ahead.
    if (i + kAhead < n && s.live[i + kAhead].frame) __builtin_prefetch(s.live[i + kAhead].frame);
    Live& l = s.live[i];
    const std::uint32_t slot = l.slot;
    if (!slot) continue;
    // The common case, kept short: a routine that waits for the next frame and nothing else.
    if constexpr (phase == Phase::Frame) {
      if (l.wait == WaitKind::NextFrame && l.lastFrame != frame && !l.running) {
        Routine::Handle root = Routine::Handle::from_address(l.frame);
        Routine::Handle h = root.promise().child ? Innermost(root) : root;
        l.running = true;
        l.lastFrame = frame;
        h.resume();
        Live& after = s.live[i];  // the resume may have started routines and moved the list
        auto& promise = h.promise();
        // A routine that threw has ended: done() covers the error too.
        if (!h.done() && !after.stopRequested && promise.current.kind == WaitKind::NextFrame)
          [[likely]] {
          after.running = false;
          continue;
        }
        if (!Settle(s, slot, root, h)) Run(s, slot, phase, frame);
        continue;
      }
    }
    if constexpr (phase == Phase::Frame) {
      if ((l.wait == WaitKind::Seconds && now + kTimeSlack < l.until) ||
          (l.wait == WaitKind::Realtime && realNow + kTimeSlack < l.until))
        continue;
    }
    if (Concerns(l.wait, phase)) Advance(s, slot, phase, frame);
  }
  --s.passes;
  CompactLive(s);
}

}  // namespace

// ---- promise ----

using P = Routine::promise_type;

namespace {
// Recycled routine frames, by size in steps of 64 bytes up to 4 KiB; larger ones go straight to
// the heap. A freed frame keeps the link to the next free one of its size. The sanitizer build
// leaves the pool out, so that it still sees a frame used after its routine ended.
struct FramePool {
  static constexpr std::size_t kStep = 64, kClasses = 64;
  void* free[kClasses] = {};
};
FramePool& Pool() {
  static FramePool pool;
  return pool;
}
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
}  // namespace

void* P::operator new(std::size_t size) {
  std::size_t k = (size + FramePool::kStep - 1) / FramePool::kStep;
  if (!kPoolFrames || k == 0 || k > FramePool::kClasses) return ::operator new(size);
  void*& head = Pool().free[k - 1];
  if (void* frame = head) {
    head = *static_cast<void**>(frame);
    return frame;
  }
  return ::operator new(k * FramePool::kStep);
}

void P::operator delete(void* frame, std::size_t size) noexcept {
  std::size_t k = (size + FramePool::kStep - 1) / FramePool::kStep;
  if (!kPoolFrames || k == 0 || k > FramePool::kClasses) {
    ::operator delete(frame);
    return;
  }
  void*& head = Pool().free[k - 1];
  *static_cast<void**>(frame) = head;
  head = frame;
}

namespace {
// Clears what the last wait left behind without touching empty members (the common case).
void Clear(P& p) {
  if (!p.holdsWait) return;
  p.current.condition = nullptr;
  p.current.custom.reset();
  p.holdsWait = false;
}
}  // namespace

std::suspend_always P::yield_value(WaitForSeconds w) {
  Clear(*this);
  current.kind = WaitKind::Seconds;
  current.until = Time::timeAsDouble() + w.seconds;
  return {};
}
std::suspend_always P::yield_value(WaitForSecondsRealtime w) {
  Clear(*this);
  current.kind = WaitKind::Realtime;
  current.until = Time::realtimeAsDouble() + w.seconds;
  return {};
}
std::suspend_always P::yield_value(WaitForEndOfFrame) {
  Clear(*this);
  current.kind = WaitKind::EndOfFrame;
  return {};
}
std::suspend_always P::yield_value(WaitForFixedUpdate) {
  Clear(*this);
  current.kind = WaitKind::FixedUpdate;
  return {};
}
std::suspend_always P::yield_value(WaitUntil w) {
  Clear(*this);
  current.kind = WaitKind::Until;
  current.condition = std::move(w.condition);
  holdsWait = true;
  return {};
}
std::suspend_always P::yield_value(WaitWhile w) {
  Clear(*this);
  current.kind = WaitKind::While;
  current.condition = std::move(w.condition);
  holdsWait = true;
  return {};
}
std::suspend_always P::yield_value(WaitPtr w) {
  Clear(*this);
  current.kind = w ? WaitKind::Custom : WaitKind::NextFrame;
  current.custom = std::move(w);
  holdsWait = bool(current.custom);
  return {};
}
std::suspend_always P::yield_value(Routine nested) {
  Clear(*this);
  if (!nested.Valid() || nested.Done()) {
    current.kind = WaitKind::NextFrame;
    return {};
  }
  current.kind = WaitKind::Nested;
  child = std::make_unique<Routine>(std::move(nested));
  return {};
}
std::suspend_always P::yield_value(RoutineHandle running) {
  Clear(*this);
  current.kind = WaitKind::Routine;
  current.other = running;
  current.otherDone = !running.IsRunning();
  if (!current.otherDone) RoutineScheduler::MarkWaitedOn(running);
  return {};
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::MoveNext() {
  if (!h_ || h_.done()) return false;
  h_.resume();
  if (h_.promise().error) {
    auto error = std::exchange(h_.promise().error, nullptr);
    std::rethrow_exception(error);
  }
  return !h_.done();
}

Routine Routine::FromWait(WaitPtr wait) { co_yield std::move(wait); }

// ---- handles and scheduler ----

bool RoutineHandle::IsRunning() const {
  auto& entries = S().entries;
  if (slot_ == 0 || slot_ >= entries.size()) return false;
  const Entry& e = entries[slot_];
  return e.active && e.generation == gen_ && !S().live[e.livePlace].stopRequested;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  Scheduler& s = S();
  std::uint32_t slot;
  if (!s.free.empty()) {
    slot = s.free.back();
    s.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(s.entries.size());
    s.entries.emplace_back();
  }
  Entry& e = s.entries[slot];
  e.root = std::move(routine);
  e.owner = owner;
  e.active = true;
  e.waitedOn = false;
  e.livePlace = static_cast<std::uint32_t>(s.live.size());
  Live l;
  l.slot = slot;
  l.frame = e.root.handle().address();
  s.live.push_back(l);
  LinkToOwner(s, slot);
  ++s.running;
  RoutineHandle handle(slot, e.generation);
  Advance(s, slot, Phase::Start, Time::frameCount());
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle.IsRunning()) return;
  if (LiveOf(S(), handle.slot_).running) RequestStop(S(), handle.slot_);  // finish the resume first
  else Kill(handle.slot_);
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
  if (!handle.IsRunning() || S().entries[handle.slot_].owner != owner) return;
  Stop(handle);
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (!owner || !owner->routines_.first) return;
  Scheduler& s = S();
  // First started first. Each leaves the owner's list; ending one destroys its frame, which may
  // start or stop routines of this owner too, so the walk always takes the head.
  while (std::uint32_t slot = owner->routines_.first) {
    if (LiveOf(s, slot).running) RequestStop(s, slot);
    else Kill(slot);
  }
}

detail::OwnedRoutines& RoutineScheduler::Owned(const Component* owner) {
  return const_cast<Component*>(owner)->routines_;
}

void RoutineScheduler::Disown(const Component* owner) {
  Scheduler& s = S();
  while (std::uint32_t slot = owner->routines_.first) {
    UnlinkFromOwner(s, slot);
    s.entries[slot].owner = nullptr;
  }
}

void RoutineScheduler::MarkWaitedOn(RoutineHandle handle) {
  if (handle.IsRunning()) S().entries[handle.slot_].waitedOn = true;
}

void RoutineScheduler::Finished(std::uint32_t slot, std::uint32_t gen) {
  // Release every routine that waits on the one that just ran to its end.
  RoutineHandle done(slot, gen);
  Scheduler& s = S();
  for (const Live& l : s.live) {
    if (!l.slot) continue;
    Entry& e = s.entries[l.slot];
    if (!e.active || !e.root.Valid()) continue;
    for (Routine::Handle h = e.root.handle();; h = h.promise().child->handle()) {
      Yielded& y = h.promise().current;
      if (y.kind == WaitKind::Routine && y.other == done) y.otherDone = true;
      if (!h.promise().child) break;
    }
  }
}

void RoutineScheduler::ResumeFrame() { Pass<Phase::Frame>(); }
void RoutineScheduler::ResumeFixedStep() {
  if (S().fixedWaiters > 0) Pass<Phase::Fixed>();
}
void RoutineScheduler::ResumeEndOfFrame() {
  if (S().endWaiters > 0) Pass<Phase::EndOfFrame>();
}

void RoutineScheduler::Clear() {
  Scheduler& s = S();
  for (std::uint32_t i = 1; i < s.entries.size(); ++i) {
    if (!s.entries[i].active) continue;
    if (LiveOf(s, i).running) RequestStop(s, i);
    else Kill(i);
  }
}

int RoutineScheduler::RunningCount() { return S().running; }

}  // namespace Engine
