/*
 * Stores each request to change the world's speed and sends the combined result to the engine
 * after every change.
 */
#include "battle/TimeScale.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Game {

void TimeScale::Pause(bool value) {
  paused = value;
  Apply();
}

void TimeScale::HitStop(float percent) {
  hitStop = true;
  hitStopPercent = Engine::Mathf::Clamp01(percent);
  Apply();
}

void TimeScale::EndHitStop() {
  if (!hitStop) return;
  hitStop = false;
  hitStopPercent = 1;
  Apply();
}

void TimeScale::SlowMotion(float scale) {
  slowMotion = true;
  slowScale = Engine::Mathf::Clamp01(scale);
  Apply();
}

void TimeScale::EndSlowMotion() {
  if (!slowMotion) return;
  slowMotion = false;
  slowScale = 1;
  Apply();
}

// A hit-stop at 0.1 during slow motion at 0.5 gives 0.05. A pause gives 0 but leaves both stored,
// so they count again once it closes.
float TimeScale::Value() {
  if (paused) return 0;
  return (hitStop ? hitStopPercent : 1.f) * (slowMotion ? slowScale : 1.f);
}

void TimeScale::Reset() {
  paused = false;
  hitStop = false;
  hitStopPercent = 1;
  slowMotion = false;
  slowScale = 1;
  Apply();
}

void TimeScale::Apply() { Engine::Time::setTimeScale(Value()); }

}  // namespace Game
