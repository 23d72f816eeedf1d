#pragma once
// Scrolls the lava texture of every renderer below its object, through one own material.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class Renderer;
}

namespace Game::StageA {

class LavaScroll : public Engine::Component {
  ENGINE_COMPONENT(LavaScroll)

  /// Takes an own copy of `material` and gives it to every renderer among the children.
  void Awake() override;
  /// offset += speed x frame time, written to the texture offset of textureName.
  void LateUpdate() override;

  Engine::MaterialPtr material;
  std::vector<Engine::Handle<Engine::Renderer>> renderers;
  Engine::Vec2 speed{1, 0};  ///< texture units per second
  std::string textureName = "_LavaTex";
  Engine::Vec2 offset{0, 0};
};

}  // namespace Game::StageA
