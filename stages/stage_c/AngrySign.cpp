/*
 * Pulses the object's scale between scaleA and scaleB, timed from when it was last enabled.
 */
#include "stages/stage_c/AngrySign.h"

#include <cmath>

namespace Game::StageC {

void AngrySign::OnEnable() { s = Engine::Time::time(); }

void AngrySign::Update() {
  float now = Engine::Time::time();
  // With every = 0.1, a time of 0.13 s gives phase 0.3, which pingpong turns into 0.6. A period of
  // 0 or less holds phase 0.
  t = every > 0 ? Engine::Mathf::Clamp01(std::fmod(now - s, every) / every) : 0;
  if (pingpong) t = 1 - std::fabs(2 * t - 1);
  float scale = smooth ? Engine::Mathf::Lerp(scaleA, scaleB, t) : (t < 0.5f ? scaleA : scaleB);
  transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace Game::StageC
