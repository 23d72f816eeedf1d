#pragma once
// Frame time. The frame loop writes it once per frame; everything else reads it.

namespace Engine {

class Time {
 public:
  /// Scaled seconds of the current frame (the fixed step inside physics-step callbacks).
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled seconds since start.
  static float time();
  static float unscaledTime();
  /// Seconds since start of the real clock; headless it follows the simulated unscaled time.
  static float realtimeSinceStartup();
  static float timeScale();
  /// Sets the global time scale (negative values become 0).
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float step);
  static int frameCount();

  // Precise clocks for the engine's own waits.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static double realtimeAsDouble();
};

namespace detail {
/// Written by the frame loop only.
struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0;
  double time = 0, unscaledTime = 0, realtime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  bool inFixedStep = false;
  int frameCount = 0;
};
TimeState& TimeData();
}  // namespace detail

}  // namespace Engine
