#pragma once
// Gives the rigid bodies of its object (and, by choice, of its descendants) a random mass once.

#include "engine/core/GameObject.h"

class RandomMass : public Engine::Component {
  ENGINE_COMPONENT(RandomMass)

  /// Draws every mass between `massA` and `massB`, then disables itself.
  void Start() override;

  bool includeChildren = true;
  bool includeInactive = true;
  float massA = 1;
  float massB = 1;
};
