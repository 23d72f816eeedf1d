#pragma once
// The frame loop: each frame runs time, input and polls, physics steps, Start and Update,
// routines, animation and LateUpdate, drawing, end-of-frame routines, then destruction and a
// scene change, as engine/README.md ("The frame") describes.

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

/// A part of the engine that takes part in the frame (physics, drawing, audio, services).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnPoll(float unscaledDeltaTime) { (void)unscaledDeltaTime; }
  virtual void OnPhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  virtual void OnPhysicsCallbacks() {}
  /// After routines, before LateUpdate: animators and effects advance here, so LateUpdate sees
  /// this frame's poses and the animation events of this frame have run.
  virtual void OnAnimate() {}
  virtual void OnDraw() {}
  /// After the pending scene change (old objects gone, new scene built).
  virtual void OnSceneChanged() {}
  /// Everything is being torn down (tests, exit).
  virtual void OnReset() {}
  /// The app is away (its window minimised or hidden) and no frame runs: called about ten times
  /// a second meanwhile, for what must go on without the game, such as transfers under way. It
  /// runs no game code: what it brings in waits for the first frame back.
  virtual void OnAway() {}
};

struct AppOptions {
  bool headless = true;
  /// Seconds per frame when headless (or when a fixed step is forced).
  float fixedFrameStep = 1.f / 60.f;
  /// Longest frame a window run may take in one step.
  float maxDeltaTime = 1.f / 3.f;
  std::uint64_t seed = 0;
};

class Application {
 public:
  /// Prepares the world; call once before the first frame (or again after Reset).
  static void Init(const AppOptions& options = {});
  static const AppOptions& options();
  /// Runs one frame of `unscaledDelta` seconds (the fixed frame step when negative).
  static void Step(float unscaledDelta = -1);
  /// Runs frames until `frames` have passed or Quit was called.
  static void RunFrames(int frames);
  /// Runs frames until the predicate answers true or `maxFrames` pass; true when it answered.
  static bool RunUntil(const std::function<bool()>& done, int maxFrames);
  static void RunSeconds(float seconds);

  static void Quit();
  static bool quitRequested();
  /// Destroys every object (persistent ones too), stops routines, resets time and input.
  static void Reset();

  static void AddSystem(EngineSystem* system);
  static void RemoveSystem(EngineSystem* system);

  /// Overrides the real-time clocks (window runs), each in seconds since start. `game` is the real
  /// clock of the game's real-time waits, which leaves out the time the app spent away, so that
  /// the game goes on where it stood; `device` is the device's own clock, which counts that time
  /// too (the server clock keeps to it); without one the two are the same. Headless both follow
  /// simulated time.
  static void SetRealClock(std::function<double()> game, std::function<double()> device = nullptr);
  /// While the app is away: reads the device's clock on, and lets every system do what must go on
  /// without a frame (OnAway).
  static void Away();
  static bool isHeadless();
};

}  // namespace Engine
