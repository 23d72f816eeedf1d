// Destroying objects and components, at the end of the frame or at once, and keeping objects
// across scene loads.
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

// A delay above zero stores a handle and a due time on the game clock. Zero or a negative delay
// joins this frame's pending list.
void Destroy(Object* object, float delay) {
  if (!object) return;
  World& w = World::Get();
  if (delay > 0) w.delayed.push_back({detail::HandleBase(object), Time::timeAsDouble() + delay});
  else w.pendingDestroy.emplace_back(object);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  // An object of neither kind is ignored.
  if (auto* go = dynamic_cast<GameObject*>(object)) World::Get().DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(object)) World::Get().DestroyComponentNow(c);
}

bool DestroyPending(const GameObject* object) {
  if (!object) return false;
  // Delayed entries are not looked at here, and a pending component never matches, since only
  // objects are compared.
  for (const detail::HandleBase& h : World::Get().pendingDestroy) {
    const Object* o = h.GetObject();
    for (const Transform* t = object->transform(); o && t; t = t->parent())
      if (t->gameObject() == o) return true;
  }
  return false;
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  World& w = World::Get();
  // Must run before persistent is read below.
  w.EnsureScenes();
  Transform* root = object->transform()->root();
  if (root != object->transform()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects.");
    return;
  }
  // Only the root is marked, as scene() asks the root on behalf of its children.
  object->scene_ = w.persistent;
}

}  // namespace Engine
