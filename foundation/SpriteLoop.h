#pragma once
// Scrolls the texture offsets "_X" and "_Y" of a private copy of a renderer's material.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Game {

class SpriteLoop : public Engine::Component {
  ENGINE_COMPONENT(SpriteLoop)

  /// Gives the renderer its own copy of its material; the first frame always writes.
  void Start() override;
  /// Advances the offsets by their speeds and writes them when they changed.
  void Update() override;

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::MaterialPtr mat;
  float loopX = 0, loopY = 0;  ///< offset speeds per second of game time
  float x = 0, y = 0;          ///< current offsets
  float lastX = 0, lastY = 0;  ///< offsets last written
};

}  // namespace Game
