/*
 * Multiplies the stored width and height by the curve values; the default curves give 1 at any
 * exponent, which keeps the size.
 */
#include "menus/ButtonEffectScale.h"

namespace Game {

void ButtonEffectScale::MarkOriginal() {
  Engine::Vec3 scale = transform()->localScale();
  original = {scale.x, scale.y};
}

void ButtonEffectScale::Set(float value) {
  const float p = Engine::Mathf::Lerp(1, 2.2f, value);
  const float w = Raise(curveWidth.Evaluate(value), p);
  const float h = Raise(curveHeight.Evaluate(value), p);
  transform()->SetLocalScale({original.x * w, original.y * h, 1});
}

}  // namespace Game
