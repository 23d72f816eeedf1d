#pragma once
// Lets an animation event remove its object.

#include "engine/core/GameObject.h"

class SelfDestroy : public Engine::Component {
  ENGINE_COMPONENT(SelfDestroy)

  /// Makes "DestroyMe" reachable from the object's animations.
  void Awake() override;
  /// Destroys the object after `delay` seconds of game time.
  void DestroyMe(float delay);
};
