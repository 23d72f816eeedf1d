#pragma once
// Frame time. The frame loop writes it once per frame, and the device's time also while the app
// is away (Application::Away); everything else reads it.

namespace Engine {

namespace detail {
/// Written by the frame loop only.
struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0, realtime = 0, deviceRealtime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  bool inFixedStep = false;
  int frameCount = 0;
};
inline TimeState timeState;
inline TimeState& TimeData() { return timeState; }
}  // namespace detail

class Time {
 public:
  /// Scaled seconds of the current frame (the fixed step inside physics-step callbacks).
  static float deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
  static float unscaledDeltaTime() { return T().unscaledDeltaTime; }
  /// Scaled seconds since start.
  static float time() { return static_cast<float>(T().time); }
  static float unscaledTime() { return static_cast<float>(T().unscaledTime); }
  /// Seconds since start of the real clock; headless it follows the simulated unscaled time. It
  /// leaves out the time the app spent away (its window minimised or hidden), as the game does.
  static float realtimeSinceStartup() { return static_cast<float>(T().realtime); }
  /// Seconds since start of the device's own clock: the real clock and the time the app spent
  /// away. Only what must keep to the world outside reads it (the server clock).
  static float deviceRealtimeSinceStartup() { return static_cast<float>(T().deviceRealtime); }
  static float timeScale() { return T().timeScale; }
  /// Sets the global time scale (negative values become 0).
  static void setTimeScale(float scale) { T().timeScale = scale > 0 ? scale : 0; }
  static float fixedDeltaTime() { return T().fixedDeltaTime; }
  static void setFixedDeltaTime(float step) { T().fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
  static int frameCount() { return T().frameCount; }

  // Precise clocks for the engine's own waits.
  static double timeAsDouble() { return T().time; }
  static double unscaledTimeAsDouble() { return T().unscaledTime; }
  static double realtimeAsDouble() { return T().realtime; }

 private:
  static detail::TimeState& T() { return detail::timeState; }
};

}  // namespace Engine
