#pragma once
// Templates by name: the children of the store's own object. The hero and every boss own one and
// copy their effects and projectiles out of it.

#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"

class PrefabStore : public Engine::Component {
  ENGINE_COMPONENT(PrefabStore)

  /// Stores every direct child under its name, in index order (a later child of the same name
  /// replaces an earlier one). Owners call it once when they start.
  void init();

  /// The template of that name, or null.
  Engine::GameObject* Item(const std::string& key) const;
  Engine::GameObject* operator[](const std::string& key) const { return Item(key); }

  /// A new copy of the template at the scene's root, with the template's world position and
  /// rotation (and its own local scale); null for an unknown name. The copy is the caller's.
  Engine::GameObject* Clone(const std::string& key) const;

  std::unordered_map<std::string, Engine::Handle<Engine::GameObject>> dict;
};
