#pragma once
// Mirrors another renderer's sprite on its own renderer, after every per-frame step.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Game {

class SameSprite : public Engine::Component {
  ENGINE_COMPONENT(SameSprite)

  void Start() override;
  void LateUpdate() override;

  Engine::Handle<Engine::SpriteRenderer> me;  ///< its own renderer, looked up at start
  Engine::Handle<Engine::SpriteRenderer> target;
};

}  // namespace Game
