/*
 * Drives the game one frame at a time: Step advances the clocks, then hands control in a fixed
 * order to input, the registered systems, the world's step lists and the routine scheduler, and
 * ends with destruction and scene changes. Options, the quit flag, the clocks and unspent physics
 * time sit in one static state, while the systems are listed in World. Init comes before the first
 * frame.
 */
#include "engine/core/Application.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct AppState {
  AppOptions options;
  bool quit = false;
  double fixedAccumulator = 0;
  std::function<double()> realClock;
  std::function<double()> deviceClock;
};

AppState& A() {
  static AppState a;
  return a;
}

constexpr int kMaxPhysicsStepsPerFrame = 8;

}  // namespace

void Application::Init(const AppOptions& options) {
  A().options = options;
  A().quit = false;
  Random::InitState(options.seed);
  World::Get().EnsureScenes();
}

const AppOptions& Application::options() { return A().options; }
bool Application::isHeadless() { return A().options.headless; }
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::SetRealClock(std::function<double()> game, std::function<double()> device) {
  A().realClock = std::move(game);
  A().deviceClock = std::move(device);
}

void Application::Away() {
  // No frame runs, but the device's clock goes on: what the systems note meanwhile (when a
  // transfer ended) is on it.
  if (A().deviceClock) detail::TimeData().deviceRealtime = A().deviceClock();
  auto& systems = World::Get().systems;
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnAway();
}

void Application::AddSystem(EngineSystem* system) {
  auto& s = World::Get().systems;
  // Systems are called in the order they were added; adding one twice changes nothing, so it does
  // not hear a step twice.
  if (std::find(s.begin(), s.end(), system) == s.end()) s.push_back(system);
}

void Application::RemoveSystem(EngineSystem* system) { std::erase(World::Get().systems, system); }

void Application::Step(float unscaledDelta) {
  World& w = World::Get();
  w.EnsureScenes();
  auto& T = detail::TimeData();
  auto& systems = w.systems;

  // 1. Time.
  float dt = unscaledDelta < 0 ? A().options.fixedFrameStep : unscaledDelta;
  if (!A().options.headless) dt = std::min(dt, A().options.maxDeltaTime);  // a stalled window must not leap
  ++T.frameCount;
  T.unscaledDeltaTime = dt;
  T.deltaTime = dt * T.timeScale;
  T.time += T.deltaTime;
  T.unscaledTime += dt;
  T.realtime = A().realClock ? A().realClock() : T.unscaledTime;
  T.deviceRealtime = A().deviceClock ? A().deviceClock() : T.realtime;

  // 2. Input and service polls.
  Input::BeginFrame();
  // Walked by index, since a callback that adds a system may grow the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnInput();
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnPoll(dt);

  // 3. Physics steps.
  A().fixedAccumulator += T.deltaTime;
  int steps = 0;
  // Whole fixed steps are paid out of scaled time and the rest carries over: from an empty
  // accumulator, a 0.05 s frame with a fixedDeltaTime of 0.02 runs two steps and keeps 0.01. The
  // 1e-7 stops rounding error from putting off a step that is due.
  while (A().fixedAccumulator + 1e-7 >= T.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    A().fixedAccumulator -= T.fixedDeltaTime;
    ++steps;
    T.inFixedStep = true;
    w.RunList(kListFixed);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnPhysicsStep(T.fixedDeltaTime);
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnPhysicsCallbacks();
    RoutineScheduler::ResumeFixedStep();
    T.inFixedStep = false;
  }
  if (steps == kMaxPhysicsStepsPerFrame) A().fixedAccumulator = 0;  // give up on catching up

  // 4-6. Start, Update, routines, animation, LateUpdate.
  w.RunStarts();
  w.RunList(kListUpdate);
  RoutineScheduler::ResumeFrame();
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnAnimate();
  w.RunList(kListLate);

  // 7-8. Drawing, end of frame.
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnDraw();
  RoutineScheduler::ResumeEndOfFrame();

  // 9. Destruction and scene change.
  w.ProcessDestroys();
  w.ProcessScenes();
  // A second pass, so that what the scene change leaves queued goes before the lists are
  // compacted.
  w.ProcessDestroys();
  w.CompactLists();
}

void Application::RunFrames(int frames) {
  for (int i = 0; i < frames && !A().quit; ++i) Step();
}

// Asks before each frame and once after the last, so a maxFrames of 0 still asks once. Quit does
// not end this loop, unlike RunFrames.
bool Application::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void Application::RunSeconds(float seconds) {
  // Rounds to the nearest frame: 0.99 s at 1/60 gives 59.4, plus 0.5 is 59.9, cut to 59.
  int frames = static_cast<int>(seconds / A().options.fixedFrameStep + 0.5f);
  RunFrames(frames);
}

void Application::Reset() {
  World& w = World::Get();
  RoutineScheduler::Clear();
  w.DestroyAll();
  // Cleared again for anything scheduled while the objects were being torn down.
  RoutineScheduler::Clear();
  w.pendingScene.clear();
  w.loads.clear();
  w.scenes.clear();
  w.active = w.persistent = nullptr;
  for (size_t i = 0; i < w.systems.size(); ++i) w.systems[i]->OnReset();
  auto& T = detail::TimeData();
  T = detail::TimeState{};
  A().fixedAccumulator = 0;
  A().quit = false;
  Input::Reset();
  Random::InitState(A().options.seed);
  w.EnsureScenes();
}

}  // namespace Engine
