#pragma once
// Lets an animation event remove its object.

#include "engine/core/GameObject.h"

class SelfDestroy : public Engine::Component {
  ENGINE_COMPONENT(SelfDestroy)

  /// Destroys the object after `delay` seconds of game time.
  void DestroyMe(float delay) { Engine::Destroy(gameObject(), delay); }
};
