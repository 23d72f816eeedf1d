#pragma once
// A glowing lava layer: its private material's "_Power" follows a curve over a repeating period.

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Tilemap.h"

class LavaFlash : public Engine::Component {
  ENGINE_COMPONENT(LavaFlash)

  /// Gives the layer its own copy of its material.
  void Start() override;
  void Update() override;

  Engine::Handle<Engine::TilemapRenderer> lavaLayer;
  Engine::AnimationCurve curve;  ///< share of the way from `min` to `max` over the period
  float duration = 3;            ///< seconds of game time of one period
  float min = 1.8f;
  float max = 2.5f;
  Engine::MaterialPtr material;
};
