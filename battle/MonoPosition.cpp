/*
 * Slides an object along a curve, one step per frame, until its time is used up.
 */
#include "battle/MonoPosition.h"

using Engine::Vec3;

void MonoPosition::Run() { co = StartCoroutine(RunCo()); }

Engine::Routine MonoPosition::RunCo() {
  float elapsed = 0;
  while (true) {
    if (elapsed >= duration) {
      co = {};
      co_return;
    }
    elapsed += Engine::Time::deltaTime();
    // The last frame usually overshoots: 0.52 of 0.5 seconds is clamped to 1, so the move ends on
    // the curve's end value.
    float share = curve.Evaluate(duration > 0 ? Engine::Mathf::Clamp01(elapsed / duration) : 1);
    transform()->SetLocalPosition(Vec3::LerpUnclamped(start, final, share));
    co_yield Engine::WaitForEndOfFrame{};
  }
}
