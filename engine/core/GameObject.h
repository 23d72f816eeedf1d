#pragma once
// Scene objects: a name, tag, layer, active flag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LentRoom.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

namespace detail {
/// Ends a component where it was made: one made on its own is deleted; one that Instantiate made
/// inside its object's block is only destroyed, and its room goes with the object.
struct DropComponent {
  void operator()(Component* c) const noexcept {
    if (c->inBlock_) c->~Component();
    else delete c;
  }
};
using ComponentPtr = std::unique_ptr<Component, DropComponent>;

using ComponentList = std::vector<ComponentPtr, LentRoom<ComponentPtr>>;
}  // namespace detail

class GameObject final : public Object {
 public:
  /// Makes an active object in the active scene (or under `parent`).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // A copy made by Instantiate starts a block that holds its transform and components too: the
  // object is freed as the whole block (never by its own size).
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p) noexcept { ::operator delete(p); }
  static void operator delete(void*, void*) noexcept {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; deactivation stops the routines of its hierarchy.
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  /// Adds a component; on an active object its Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto* c = new T(std::forward<Args>(args)...);
    Attach(c);
    return c;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The same into `out` (cleared first), so a caller that keeps the list allocates nothing.
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  /// All components, the transform first.
  const detail::ComponentList& components() const { return components_; }
  /// The physics callbacks any component this object has held hears (kStepCollisions,
  /// kStepTriggers): an object that hears none is passed over by the physics world.
  std::uint8_t Hears() const { return hears_; }

  /// The first active object with that name, searching every loaded scene.
  static GameObject* Find(std::string_view name);
  /// The first live component of type T in any loaded scene.
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  /// Every object the engine holds, in creation order (inactive ones too).
  static std::vector<GameObject*> AllObjects();

 private:
  friend struct World;
  friend class Transform;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject* object);
  explicit GameObject(std::string name);
  /// Where a copy's parts lie in its block, which the object stands at the front of.
  struct BlockRoom {
    void* transform;               // where its transform is made
    detail::ComponentPtr* components;  // room for its list of components
    std::uint32_t componentCount;
    Transform** children;          // room for its transform's list of children
    std::uint32_t childCount;
  };
  GameObject(std::string name, const BlockRoom& room);
  void Attach(Component* c);
  template <class T> static T* FindInHierarchy(const GameObject* go, bool includeInactive);
  template <class T> static void GatherInHierarchy(const GameObject* go, std::vector<T*>& out, bool includeInactive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  std::uint8_t hears_ = 0;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;  // roots only; children follow their root
  detail::ComponentList components_;
  std::int32_t worldIndex_ = -1;
};

namespace detail {
Component* InstantiateComponent(const Component* original, Transform* parent);
void CollectHierarchy(const GameObject* root, std::vector<const GameObject*>& out, bool includeInactive);
/// Every object the engine holds, without a copy: for walks that run no game code. Destroyed
/// objects leave null holes in it, closed up from time to time at the end of a frame.
const std::vector<GameObject*>& ObjectsView();
}  // namespace detail

/// Destroys an object or component at the end of this frame (or after `delay` seconds of game time).
void Destroy(Object* object, float delay = 0);
/// Destroys at once. Do not use on an object whose routine is running right now.
void DestroyImmediate(Object* object);
/// True when `object` or one of its parents waits to be destroyed at the end of this frame.
bool DestroyPending(const GameObject* object);
/// Keeps a root object (and its hierarchy) across scene loads.
void DontDestroyOnLoad(GameObject* object);
/// Deep copy of an object and its children with all components; references inside the copy that
/// pointed into the original hierarchy point into the copy. Placed under `parent` (world
/// position kept), active as the original is.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotationZ, Transform* parent = nullptr);
/// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  static_assert(std::is_base_of_v<Component, T>);
  if (!original) return nullptr;
  return dynamic_cast<T*>(detail::InstantiateComponent(original, parent));
}


// ---- templates ----

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

// The object first, then each child's hierarchy in order; inactive parts skipped unless asked.
template <class T>
T* GameObject::FindInHierarchy(const GameObject* go, bool includeInactive) {
  if (!includeInactive && !go->activeInHierarchy()) return nullptr;
  if (T* t = go->GetComponent<T>()) return t;
  for (Transform* child : go->transform()->children())
    if (T* t = FindInHierarchy<T>(child->gameObject(), includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GatherInHierarchy(const GameObject* go, std::vector<T*>& out, bool includeInactive) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  for (Transform* child : go->transform()->children()) GatherInHierarchy<T>(child->gameObject(), out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInHierarchy<T>(this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GatherInHierarchy<T>(this, out, includeInactive);
  return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  GatherInHierarchy<T>(this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : detail::ObjectsView()) {
    if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : detail::ObjectsView()) {
    if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool inc) const {
  gameObject_->GetComponentsInChildren<T>(out, inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace Engine
