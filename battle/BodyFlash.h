#pragma once
// A white (or tinted) flash over a boss's body sprite when it is hit: an overlay renderer that
// copies the body's sprite and sorting while it shows, its material's "_Alpha" following a curve.

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class SpriteRenderer;
}

class BodyFlash : public Engine::Component {
  ENGINE_COMPONENT(BodyFlash)

  /// Takes the overlay's material (a copy when cloneMaterial) and puts it on the overlay.
  void Start() override;
  void OnEnable() override;
  /// Keeps the overlay on the body's sprite, layer and order while showing.
  void LateUpdate() override;
  /// Writes "_Alpha"; nothing before Start.
  void Set(float value);
  /// Starts the flash over from the beginning of the curve; nothing when duration <= 0.
  void Flash();

  Engine::Handle<Engine::SpriteRenderer> body;
  Engine::Handle<Engine::SpriteRenderer> sprite;  ///< the overlay
  float duration = 0.5f;
  Engine::AnimationCurve curve{{0, 1, 0, 0}, {1, 0, 0, 0}};
  bool cloneMaterial = true;
  Engine::MaterialPtr material;  ///< the overlay's material in use
  bool sameLayer = true;
  bool sameOrder = true;
  bool showing = false;
  Engine::RoutineHandle co;  ///< the running flash
};
