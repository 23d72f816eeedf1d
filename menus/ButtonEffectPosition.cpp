/*
 * Adds the curve values to the x and y stored at Start, so repeated Sets do not add up; z becomes
 * 0.
 */
#include "menus/ButtonEffectPosition.h"

namespace Game {

void ButtonEffectPosition::MarkOriginal() {
  Engine::Vec3 p = transform()->localPosition();
  original = {p.x, p.y};
}

void ButtonEffectPosition::Set(float value) {
  const float p = Engine::Mathf::Lerp(1, 1.5f, value);
  const float x = Raise(curveX.Evaluate(value), p);
  const float y = Raise(curveY.Evaluate(value), p);
  transform()->SetLocalPosition({original.x + x, original.y + y, 0});
}

}  // namespace Game
