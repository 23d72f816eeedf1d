/*
 * Adds the curve's value to the z angle stored at Start; the x and y angles become 0.
 */
#include "menus/ButtonEffectRotation.h"

namespace Game {

void ButtonEffectRotation::MarkOriginal() { original = transform()->localEulerAngles().z; }

void ButtonEffectRotation::Set(float value) {
  const float r = Raise(curveRotation.Evaluate(value), Engine::Mathf::Lerp(1, 1, value));
  transform()->SetLocalEulerAngles({0, 0, original + r});
}

}  // namespace Game
