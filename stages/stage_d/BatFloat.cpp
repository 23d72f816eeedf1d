/*
 * Turns game time since Awake into a repeating phase and overwrites the whole local position from
 * it.
 */
#include "stages/stage_d/BatFloat.h"

namespace Game::StageD {

void BatFloat::Awake() { s = Engine::Time::time(); }

void BatFloat::Update() {
  // A period of zero or less stops the bob and avoids a division by zero.
  if (flyDur <= 0) return;
  t = Engine::Mathf::Repeat(Engine::Time::time() - s, flyDur) / flyDur;
  transform()->SetLocalPosition({0, curveY.Evaluate(t) * flyY, 0});
}

}  // namespace Game::StageD
