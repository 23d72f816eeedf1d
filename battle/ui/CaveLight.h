#pragma once
// An interface image with its own copy of its material, so a scene's animation can change the
// light of one image without touching the others that share the material.

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Engine {
class Image;
}

namespace Game::UI {

class CaveLight : public Engine::Component {
  ENGINE_COMPONENT(CaveLight)

  /// `img` takes a private copy of its material, kept in `mat`.
  void Awake() override;

  Engine::Handle<Engine::Image> img;
  Engine::MaterialPtr mat;
};

}  // namespace Game::UI
