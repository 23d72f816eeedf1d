#include "foundation/PrefabStore.h"

using Engine::GameObject;
using Engine::Transform;

void PrefabStore::init() {
  for (Transform* child : transform()->children()) dict[child->gameObject()->name()] = child->gameObject();
}

GameObject* PrefabStore::Item(const std::string& key) const {
  auto it = dict.find(key);
  return it != dict.end() ? it->second.Get() : nullptr;
}

GameObject* PrefabStore::Clone(const std::string& key) const {
  GameObject* original = Item(key);
  if (!original) return nullptr;
  Transform* t = original->transform();
  GameObject* copy = Engine::Instantiate(original, t->position(), t->rotation());
  // At the root the copy keeps the template's own scale, not the store's mirror or zoom.
  if (copy) copy->transform()->SetLocalScale(t->localScale());
  return copy;
}
