/*
 * Builds scene objects, hooks their components up and answers searches over the world's object
 * list. An object is born inactive in the hierarchy with its transform as first component. Create
 * registers it with the World before it is parented or activated, and Attach links a component to
 * its object before the World makes it live.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto* t = new Transform();
  t->gameObject_ = this;
  t->transform_ = t;
  transform_ = t;
  components_.emplace_back(t);
}

// The reserve must come before the first emplace_back, so that the list takes the lent room.
// inBlock_ makes DropComponent destroy the transform without freeing it.
GameObject::GameObject(std::string name, const BlockRoom& room)
    : name_(std::move(name)), components_(detail::LentRoom<detail::ComponentPtr>(room.components, room.componentCount)) {
  components_.reserve(room.componentCount);
  auto* t = ::new (room.transform) Transform(room.children, room.childCount);
  t->inBlock_ = true;
  t->gameObject_ = this;
  t->transform_ = t;
  transform_ = t;
  components_.emplace_back(t);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  World& w = World::Get();
  w.EnsureScenes();
  auto* go = new GameObject(std::move(name));
  w.AddObject(go);
  go->scene_ = w.active;
  if (parent) {
    go->transform_->SetParent(parent, false);
  } else {
    w.RefreshActive(go);
  }
  return go;
}

void GameObject::Attach(Component* c) {
  c->gameObject_ = this;
  c->transform_ = transform_;
  components_.emplace_back(c);
  // Bits are only added here, so the mask may name callbacks that no present component hears.
  hears_ |= c->Steps() & (kStepCollisions | kStepTriggers);
  World::Get().BecomeLive(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().RefreshActive(this);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  for (detail::TransformWatch* w = transform_->watchers_; w;) {
    // Read before the call, as the callback may unlink its own watch.
    detail::TransformWatch* next = w->next;
    w->changed(w, detail::TransformWatch::kLayer);
    w = next;
  }
}

// A child's own scene_ may be out of date, so the root's is used.
Scene* GameObject::scene() const { return transform_->root()->gameObject()->scene_; }

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* go : World::Get().objects)
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->name_ == name) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::AllObjects() {
  const std::vector<GameObject*>& all = World::Get().objects;
  std::vector<GameObject*> out;
  out.reserve(all.size() - World::Get().objectHoles);
  for (GameObject* go : all)
    if (go) out.push_back(go);
  return out;
}

const std::vector<GameObject*>& detail::ObjectsView() { return World::Get().objects; }

namespace detail {

void CollectHierarchy(const GameObject* root, std::vector<const GameObject*>& out, bool includeInactive) {
  // An inactive object hides its whole subtree, active children included.
  if (!includeInactive && !root->activeInHierarchy()) return;
  out.push_back(root);
  for (Transform* child : root->transform()->children()) CollectHierarchy(child->gameObject(), out, includeInactive);
}

}  // namespace detail

}  // namespace Engine
