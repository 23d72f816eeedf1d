/*
 * Copies the target's sprite in LateUpdate, and leaves its own unchanged while either renderer is
 * missing.
 */
#include "foundation/SameSprite.h"

namespace Game {

void SameSprite::Start() { me = GetComponent<Engine::SpriteRenderer>(); }

void SameSprite::LateUpdate() {
  Engine::SpriteRenderer* m = me.Get();
  Engine::SpriteRenderer* t = target.Get();
  if (m && t) m->sprite = t->sprite;
}

}  // namespace Game
