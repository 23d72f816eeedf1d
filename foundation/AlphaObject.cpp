/*
 * Writes a group's alpha, shaped per object, into its graphics.
 */
#include "foundation/AlphaObject.h"

void AlphaObject::Set(float a) {
  float value = curve.Evaluate(a) * multiple;
  if (Engine::SpriteRenderer* s = sprite.Get()) s->color.a = value;
  if (Engine::Graphic* g = ui.Get()) g->color.a = value;
}
