#pragma once
// Copies of the boss's templates (the battle's Spawn: transient objects go under the stage's
// effects, so that a revive clears them), and the renderers' own materials that the glows and
// fades write.

#include <memory>
#include <string>

#include "battle/Spawn.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/PrefabStore.h"

namespace Game::StageE {

/// An active copy of the store's template `key` under `parent` at world `position` (z kept)
/// with local `scale`; null, with a warning, when the store has no such template.
inline Engine::GameObject* SpawnFrom(const PrefabStore* store, const std::string& key, Engine::Transform* parent,
                                     Engine::Vec2 position, Engine::Vec3 scale) {
  return Game::Spawn(store ? store->Item(key) : nullptr, parent, {position.x, position.y, 0}, scale, key.c_str());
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
