/*
 * Connects a collider's settings to the physics world. Enabling and disabling add and remove it,
 * setters report a changed shape while it is registered, and contact and distance questions are
 * passed on to the world. Only the bounds are computed here, straight from the transform.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// link_ is not copied, so the copy starts unregistered, with no body or fixtures of the original.
Collider2D::Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

Collider2D::~Collider2D() {
  if (link_.registered) detail::PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::OnEnable() { detail::PhysicsWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() { detail::PhysicsWorld::Get().RemoveCollider(this); }

void Collider2D::ShapeChanged() {
  if (link_.registered) detail::PhysicsWorld::Get().ShapeChanged(this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!link_.registered) return nullptr;
  detail::PhysicsWorld& w = detail::PhysicsWorld::Get();
  // A re-parented collider may still be linked to its old body until the sync has run.
  w.Sync();
  // A body of its own is a static one, which has no Rigidbody2D to report.
  return link_.ownsBody ? nullptr : link_.rigidbody.Get();
}

Bounds Collider2D::bounds() const {
  // Asked every frame (where a hit pushes from, where an area stands): the pieces go into one
  // kept list, so that the answer allocates nothing.
  thread_local std::vector<detail::ShapePiece> pieces;
  // Clearing keeps the capacity, which is what spares later calls the allocation.
  pieces.clear();
  BuildShapes(transform()->worldMatrix(), pieces);
  Vec3 at = transform()->position();
  Vec2 mn, mx;
  if (!detail::PiecesBounds(pieces, mn, mx)) return {at, {}};
  // Centre and half size: corners (1, 2) and (5, 4) give (3, 3) and (2, 1).
  return {{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, at.z}, {(mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f, 0}};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  return link_.registered && detail::PhysicsWorld::Get().ColliderContains(this, point);
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
  return detail::PhysicsWorld::Get().Distance(this, other);
}

bool Collider2D::IsTouching(const Collider2D* other) const { return detail::PhysicsWorld::Get().IsTouching(this, other); }

int Collider2D::GetContacts(Collider2D** results, int size) const {
  return detail::PhysicsWorld::Get().GetContacts(this, results, size);
}

}  // namespace Engine
