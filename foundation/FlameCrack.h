#pragma once
// Lava cracks that rest, then flare up along a curve, then rest again.

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

class FlameCrack : public Engine::Component {
  ENGINE_COMPONENT(FlameCrack)

  /// Tilts the cracks onto the floor at a random turn and starts resting.
  void Start() override;
  void Update() override;

  std::vector<Engine::Handle<Engine::SpriteRenderer>> lava;
  Engine::AnimationCurve curve;  ///< brightness over the glow's share of `lightDur`
  float lightDur = 1;   ///< seconds of glow
  float lightRest = 1;  ///< seconds of rest
  float rest = 0;       ///< rest left; glowing once below 0
  float time = 0;       ///< glow time so far
};
