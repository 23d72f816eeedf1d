#pragma once
// Copies of templates for the stage's sequences: transient objects go under the stage's effects,
// so that a revive clears them.

#include <string>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "engine/core/Core.h"

namespace Game {

/// The stage's parent of transient objects, or null outside a battle.
inline Engine::Transform* Effects() {
  Game::Stage* stage = Control::Stage();
  return stage ? stage->effects.Get() : nullptr;
}

/// An active copy of the template `original` under `parent`, at world `position` with local
/// `scale`; null (and a warning naming `what`) without a template.
inline Engine::GameObject* Spawn(const Engine::GameObject* original, Engine::Transform* parent, Engine::Vec3 position,
                                 Engine::Vec3 scale, const char* what) {
  if (!original) {
    Engine::Debug::LogWarning(std::string("No template for ") + what + "; set it on the boss template");
    return nullptr;
  }
  Engine::GameObject* copy = Engine::Instantiate(original, parent);
  Engine::Transform* t = copy->transform();
  t->SetPosition({position.x, position.y, t->position().z});
  t->SetLocalScale(scale);
  copy->SetActive(true);
  return copy;
}

}  // namespace Game
