#pragma once
// Copies of the boss's templates: transient objects go under the stage's effects, so that a
// revive clears them; and the renderers' own materials that the glows and fades write.

#include <memory>
#include <string>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/PrefabStore.h"

namespace Game::StageE {

/// The stage's parent of transient objects, or null outside a battle.
inline Engine::Transform* Effects() {
  Game::Stage* stage = Control::Stage();
  return stage ? stage->effects.Get() : nullptr;
}

/// An active copy of the store's template `key` under `parent` at world `position` (z kept)
/// with local `scale`; null, with a warning, when the store has no such template.
inline Engine::GameObject* SpawnFrom(const PrefabStore* store, const std::string& key, Engine::Transform* parent,
                                     Engine::Vec2 position, Engine::Vec3 scale) {
  const Engine::GameObject* original = store ? store->Item(key) : nullptr;
  if (!original) {
    Engine::Debug::LogWarning("Stage E: no \"" + key + "\" template in the boss's store");
    return nullptr;
  }
  Engine::GameObject* copy = Engine::Instantiate(original, parent);
  Engine::Transform* t = copy->transform();
  t->SetPosition({position.x, position.y, t->position().z});
  t->SetLocalScale(scale);
  copy->SetActive(true);
  return copy;
}

/// The renderer's own copy of its material, made now (a new one when it had none), so that
/// what this renderer writes shows on it alone.
inline Engine::MaterialPtr OwnMaterial(Engine::SpriteRenderer* r) {
  if (!r) return nullptr;
  Engine::MaterialPtr own = Engine::Material::Copy(r->sharedMaterial());
  if (!own) own = std::make_shared<Engine::Material>();
  r->SetMaterial(own);
  return own;
}

}  // namespace Game::StageE
