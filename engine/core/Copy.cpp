#include "engine/core/Copy.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine::detail {

void RegisterCopiedHandle(HandleBase* handle) { activeCopy->handles.insert(handle); }
void UnregisterCopiedHandle(HandleBase* handle) { activeCopy->handles.erase(handle); }

}  // namespace Engine::detail

namespace Engine {

namespace {
// Where the pieces of a copy lie in its block, in this order: the object, its transform, the
// room of its lists of components and of children, then each component that can be made there.
struct BlockPlan {
  std::size_t size = 0;
  std::size_t Take(std::size_t bytes, std::size_t align) {
    std::size_t at = (size + align - 1) / align * align;
    size = at + bytes;
    return at;
  }
};
}  // namespace

GameObject* World::CopyTree(const GameObject* original, detail::CopyScope& scope, std::vector<GameObject*>& made) {
  World& w = *this;
  // One block for the object, its transform, its list and every component the copy will have
  // (the original says which): a copy's parts lie together and come and go as one.
  const auto& originals = original->components();
  auto count = static_cast<std::uint32_t>(originals.size());
  BlockPlan plan;
  plan.Take(sizeof(GameObject), alignof(GameObject));
  std::size_t transformAt = plan.Take(sizeof(Transform), alignof(Transform));
  std::size_t listAt = plan.Take(count * sizeof(detail::ComponentPtr), alignof(detail::ComponentPtr));
  auto childCount = static_cast<std::uint32_t>(original->transform()->children().size());
  std::size_t childrenAt = plan.Take(childCount * sizeof(Transform*), alignof(Transform*));
  std::vector<std::size_t>& places = copyPlaces;
  std::size_t first = places.size();  // this object's places, above those of the objects it is inside
  for (std::uint32_t i = 1; i < count; ++i) {
    std::size_t bytes = originals[i]->CopySize();
    places.push_back(bytes ? plan.Take(bytes, originals[i]->CopyAlign()) : 0);
  }
  auto* block = static_cast<char*>(::operator new(plan.size));
  GameObject::BlockRoom room{block + transformAt, reinterpret_cast<detail::ComponentPtr*>(block + listAt), count,
                             reinterpret_cast<Transform**>(block + childrenAt), childCount};
  auto* go = new (block) GameObject(original->name(), room);
  w.AddObject(go);
  made.push_back(go);
  go->SetTag(original->tag());
  go->SetLayer(original->layer());
  go->activeSelf_ = original->activeSelf();
  Transform* t = go->transform();
  const Transform* ot = original->transform();
  t->localPosition_ = ot->localPosition_;
  t->localScale_ = ot->localScale_;
  t->localEuler_ = ot->localEuler_;
  scope.copies[original] = go;
  scope.copies[ot] = t;
  for (size_t i = 1; i < originals.size(); ++i) {
    const Component* oc = originals[i].get();
    std::size_t place = places[first + i - 1];
    Component* cc = place ? oc->CloneComponentAt(block + place) : oc->CloneComponent();
    if (cc && place) cc->inBlock_ = true;
    if (!cc) {
      Debug::LogWarning(std::string("Instantiate: component ") + oc->TypeName() + " of '" + original->name() +
                        "' cannot be copied and was left out.");
      continue;
    }
    cc->gameObject_ = go;
    cc->transform_ = go->transform();
    cc->awoken_ = cc->started_ = cc->live_ = cc->destroying_ = false;
    for (auto& idx : cc->listIndex_) idx = -1;
    go->components_.emplace_back(cc);
    go->hears_ |= cc->Steps() & (kStepCollisions | kStepTriggers);
    scope.copies[oc] = cc;
  }
  places.resize(first);
  for (Transform* child : ot->children()) {
    GameObject* cc = CopyTree(child->gameObject(), scope, made);
    cc->transform()->parent_ = t;
    t->children_.push_back(cc->transform());
  }
  return go;
}

GameObject* World::InstantiateTree(const GameObject* original, Transform* parent, const Component* match,
                                   Component** matched) {
  if (!original) return nullptr;
  World& w = *this;
  w.EnsureScenes();
  std::vector<GameObject*> made;
  GameObject* copy;
  {
    detail::CopyScope scope;
    copy = CopyTree(original, scope, made);
    if (match && matched) {
      auto it = scope.copies.find(match);
      *matched = it != scope.copies.end() ? static_cast<Component*>(it->second) : nullptr;
    }
    scope.Retarget();
  }
  copy->scene_ = w.active;
  if (parent) {
    copy->transform()->parent_ = parent;
    parent->children_.push_back(copy->transform());
  } else {
    // At the root: where the original stands in the world.
    copy->transform()->localPosition_ = original->transform()->position();
    copy->transform()->localEuler_.z = original->transform()->rotation();
    copy->transform()->localScale_ = original->transform()->lossyScale();
  }
  copy->transform()->MarkDirty();
  Transform::HierarchyChanged();
  // Awake and OnEnable now that the whole copy exists and is placed.
  copy->activeInHierarchy_ = false;
  for (GameObject* go : made) go->activeInHierarchy_ = false;
  w.RefreshActive(copy);
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return World::Get().InstantiateTree(original, parent, nullptr, nullptr);
}

Component* detail::InstantiateComponent(const Component* original, Transform* parent) {
  Component* matched = nullptr;
  World::Get().InstantiateTree(original->gameObject(), parent, original, &matched);
  return matched;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationZ, Transform* parent) {
  GameObject* copy = Instantiate(original, parent);
  if (!copy) return nullptr;
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotationZ);
  return copy;
}

}  // namespace Engine
