/*
 * Puts a single material copy on all renderers below, so one offset write per frame moves them
 * together.
 */
#include "stages/stage_a/LavaScroll.h"

#include <memory>

#include "engine/render/Renderer.h"

namespace Game::StageA {

void LavaScroll::Awake() {
  // Copying keeps the scroll offset out of the source material.
  material = material ? Engine::Material::Copy(material) : std::make_shared<Engine::Material>("Lava");
  renderers.clear();
  for (Engine::Renderer* r : GetComponentsInChildren<Engine::Renderer>(true)) {
    r->SetMaterial(material);
    renderers.emplace_back(r);
  }
}

void LavaScroll::LateUpdate() {
  offset += speed * Engine::Time::deltaTime();
  if (material) material->SetTextureOffset(textureName, offset);
}

}  // namespace Game::StageA
