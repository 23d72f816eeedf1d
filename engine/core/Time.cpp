/*
 * Gives access to the frame's time values and bounds the two that callers can set. Nothing here
 * advances a clock.
 */
#include "engine/core/Time.h"

namespace Engine {

detail::TimeState& detail::TimeData() {
  static TimeState state;
  return state;
}

using detail::TimeData;

float Time::deltaTime() { return TimeData().inFixedStep ? TimeData().fixedDeltaTime : TimeData().deltaTime; }
float Time::unscaledDeltaTime() { return TimeData().unscaledDeltaTime; }
// The clocks are held as double and narrowed here; past 131072 seconds (about 36 hours) a float
// moves in steps of 1/64 second.
float Time::time() { return static_cast<float>(TimeData().time); }
float Time::unscaledTime() { return static_cast<float>(TimeData().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeData().realtime); }
float Time::timeScale() { return TimeData().timeScale; }
void Time::setTimeScale(float scale) { TimeData().timeScale = scale > 0 ? scale : 0; }
float Time::fixedDeltaTime() { return TimeData().fixedDeltaTime; }
// The floor keeps the step above zero: a step of 0 is stored as 0.0001.
void Time::setFixedDeltaTime(float step) { TimeData().fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
int Time::frameCount() { return TimeData().frameCount; }
double Time::timeAsDouble() { return TimeData().time; }
double Time::unscaledTimeAsDouble() { return TimeData().unscaledTime; }
double Time::realtimeAsDouble() { return TimeData().realtime; }

}  // namespace Engine
