/*
 * Static helpers for finding, creating and changing objects in the transform tree, plus a vector
 * rotation and a bounds test. The lookups by name share one search over direct children, which
 * CreateChild uses for reuse and Find repeats for each step of a path. Most helpers accept null
 * and then return null or do nothing.
 */
#include "foundation/Extensions.h"

#include <cmath>

#include "engine/physics/Collider2D.h"

using Engine::GameObject;
using Engine::Transform;
using Engine::Vec2;

GameObject* Extensions::CreateChild(GameObject* parent, const std::string& name, bool singleInstance) {
  GameObject* child = nullptr;
  if (singleInstance && parent) child = GetChild(parent, name);
  // A null parent makes a root object. The else branch runs only for a child found under a parent,
  // so parent is not null there.
  if (!child) child = GameObject::Create(name, parent ? parent->transform() : nullptr);
  else child->transform()->SetParent(parent->transform(), false);
  Reset(child->transform());
  return child;
}

GameObject* Extensions::GetChild(const GameObject* go, std::string_view name) {
  if (!go) return nullptr;
  Transform* t = GetChild(go->transform(), name);
  return t ? t->gameObject() : nullptr;
}

Transform* Extensions::GetChild(const Transform* t, std::string_view name) {
  if (!t) return nullptr;
  for (Transform* c : t->children())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

GameObject* Extensions::SetLayer(GameObject* go, int layer, bool allChildren) {
  if (!go) return go;
  go->SetLayer(layer);
  if (allChildren)
    for (Transform* c : go->transform()->children()) SetLayer(c->gameObject(), layer, true);
  return go;
}

void Extensions::ActiveChildren(Transform* t, bool active) {
  if (!t) return;
  auto children = t->children();  // activation callbacks may re-parent
  for (Transform* c : children) c->gameObject()->SetActive(active);
}

void Extensions::DestoryChildren(Transform* t) {
  // The loop takes child 0 until none remain, so each child must leave the list at once; a
  // deferred destroy would keep it spinning.
  if (!t) return;
  while (t->childCount() > 0) Engine::DestroyImmediate(t->GetChild(0)->gameObject());
}

Transform* Extensions::Find(const Engine::Component* c, const std::vector<std::string>& names) {
  if (!c) return nullptr;
  Transform* t = c->transform();
  for (const std::string& name : names) {
    t = GetChild(t, name);
    if (!t) return nullptr;
  }
  // An empty list of names gives the component's own transform.
  return t;
}

void Extensions::Reset(Transform* t) {
  if (t) t->ResetLocal();
}

void Extensions::CopyTo(Transform* t, Transform* other) {
  if (!t || !other) return;
  other->SetPosition(t->position());
  other->SetLocalScale(t->localScale());
  other->SetRotation(t->rotation());
}

Vec2 Extensions::Rotate(Vec2 v, float degrees) {
  if (degrees != 0) {
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    v = Vec2{c * v.x - s * v.y, s * v.x + c * v.y};
  }
  // The length is dropped even for an angle of 0: (3, 4) becomes (0.6, 0.8), and (3, 0) turned by
  // 90 degrees becomes about (0, 1).
  return v.Normalized();
}

bool Extensions::FullyContains(const Engine::Collider2D* outer, const Engine::Collider2D* inner) {
  if (!outer || !inner) return false;
  Engine::Bounds a = outer->bounds();
  Engine::Bounds b = inner->bounds();
  // Two opposite corners suffice because the bounds are axis-aligned. The collider shapes are not
  // compared, so a box can pass against a circle it pokes out of.
  return a.Contains(b.max()) && a.Contains(b.min());
}
