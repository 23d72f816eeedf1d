#pragma once
// Scene-graph helpers used all over the game. "Child" means a direct child, searched in index
// order with an exact, case-sensitive comparison of names.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {
class Collider2D;
}

class Extensions {
 public:
  /// With singleInstance, reuses the first child of that name; otherwise (or when there is none)
  /// makes a new one. Either way it sits under `parent` with its transform reset.
  static Engine::GameObject* CreateChild(Engine::GameObject* parent, const std::string& name, bool singleInstance);
  /// Always a new child named after T, reset, with its T component (added when missing).
  template <class T>
  static T* CreateChild(Engine::GameObject* parent) {
    Engine::GameObject* child = CreateChild(parent, T::StaticTypeName, false);
    return GetOrAdd<T>(child);
  }
  static Engine::GameObject* GetChild(const Engine::GameObject* go, std::string_view name);
  static Engine::Transform* GetChild(const Engine::Transform* t, std::string_view name);
  /// Sets the layer, and with allChildren on every descendant too (depth first).
  static Engine::GameObject* SetLayer(Engine::GameObject* go, int layer, bool allChildren);
  static void ActiveChildren(Engine::Transform* t, bool active);
  /// Destroys the children at once, first child first.
  static void DestoryChildren(Engine::Transform* t);
  /// Steps down one child per name from the component's transform; null when a step fails.
  static Engine::Transform* Find(const Engine::Component* c, const std::vector<std::string>& names);
  static void Reset(Engine::Transform* t);
  /// Copies world position, local scale and world rotation.
  static void CopyTo(Engine::Transform* t, Engine::Transform* other);
  /// Rotates counter-clockwise by `degrees` and normalises (a zero vector stays zero).
  static Engine::Vec2 Rotate(Engine::Vec2 v, float degrees);
  static bool InRange(float v, float a, float b) { return a <= v && v <= b; }
  /// The first collider's bounding box holds both corners of the other's.
  static bool FullyContains(const Engine::Collider2D* outer, const Engine::Collider2D* inner);

  template <class T>
  static T* GetOrAdd(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* t = go->GetComponent<T>()) return t;
    return go->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAdd(const Engine::Component* c) {
    return c ? GetOrAdd<T>(c->gameObject()) : nullptr;
  }
};
