#pragma once
// 2D colliders: the shapes that ray casts, overlap tests and the physics step see.
//
// A collider hangs on the body of the nearest Rigidbody2D up its hierarchy (its own object
// first); without one it is static, standing where its transform stands. Its geometry is its
// transform's: offset and size are in the object's local space, so they scale with lossyScale
// (mirrored scales included) and turn with its rotation.
//
// Colliders follow their transforms lazily: every query first brings moved, enabled and newly
// activated colliders up to date, so a query right after a change sees it. A disabled collider
// or one on an inactive object is in no query and no contact.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

/// One point of a collision, in world space.
struct ContactPoint2D {
  Vec2 point;
  /// Points from the other collider toward this side's collider (the way this side is pushed).
  Vec2 normal;
  /// Negative while the shapes overlap.
  float separation = 0;
};

/// A collision as one side sees it, handed to OnCollisionEnter2D / OnCollisionExit2D. The pointers
/// are valid during the call only; keep Handles if you need them later.
struct Collision2D {
  /// The other collider, and this side's own.
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  /// The other collider's body (null when it is static), and this side's.
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// The other side's body transform, or its collider's transform when it has no body.
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  /// The other body's velocity minus this side's, when they met. Zero on exit.
  Vec2 relativeVelocity;
  /// Contact points (none on exit).
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index < 0 ? 0 : index > 1 ? 1 : index)]; }
};

/// Result of a collider-to-collider distance query.
struct ColliderDistance2D {
  /// Gap between the surfaces; 0 when they overlap or touch.
  float distance = 0;
  bool isOverlapped = false;
  /// False when either collider is missing, disabled, inactive or has no usable shape.
  bool isValid = false;
  /// The closest points on A and on B.
  Vec2 pointA, pointB;
  /// Unit vector from pointA toward pointB; zero when overlapped.
  Vec2 normal;
};

namespace detail {
/// What the physics world keeps for a collider. Never copied: a copy starts unattached.
struct ColliderLink {
  ColliderLink() = default;
  ColliderLink(const ColliderLink&) {}
  ColliderLink& operator=(const ColliderLink&) { return *this; }

  // Where it lives: on a Rigidbody2D's body, on a static body of its own, or (a trigger on no
  // body) as leaves of the world's own tree, out of Box2D. The flags lie together at the end, so
  // that a collider takes no more room than its fields need.
  std::vector<b2Fixture*> fixtures;
  b2Body* body = nullptr;
  Handle<Rigidbody2D> rigidbody;
  Transform::Affine built{};  // geometry the fixtures were made for
  Vec2 bodyPos;  // where its own body or its leaves stand
  float bodyRot = 0;
  int layer = 0;
  std::uint64_t serial = 0;  // order of enabling; breaks ties between equal hits
  // Kept up to date by the physics world: told when the transform moves, re-parents or changes
  // layer; then queued for the next sync, which touches queued colliders only.
  TransformWatch watch;
  std::int32_t leaves = -1;  // the first of its leaves, when loose
  std::int32_t index = -1;   // place in the world's list of live colliders
  std::int32_t queued = -1;  // place in the world's sync queue, -1 when not queued
  bool ownsBody = false;  // a static body made for this collider alone
  bool loose = false;     // a trigger on no body: leaves of the world's tree instead of fixtures
  bool isBuilt = false;
  bool shapeDirty = true;
  bool registered = false;
  bool rebody = true;        // which body it hangs on must be found again
  bool countedTrigger = false;  // counted among the world's live triggers
};
}  // namespace detail

class Collider2D : public Component {
  ENGINE_ABSTRACT_COMPONENT(Collider2D)

  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  // ---- configuration ----
  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // ---- state (each brings the physics world up to date first) ----
  /// The body this collider hangs on; null when static or not live.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space box around the shape (z: the object's z). Computed from the transform, so it
  /// is meaningful for a disabled collider too; empty at the object's position for no shape.
  Bounds bounds() const;
  /// True when the point lies inside or on the shape. False when not live.
  bool OverlapPoint(Vec2 point) const;
  /// Distance to another collider (see ColliderDistance2D).
  ColliderDistance2D Distance(const Collider2D* other) const;
  /// True when the two were in contact (or overlapping, for triggers) at the last physics step.
  bool IsTouching(const Collider2D* other) const;
  /// Writes up to `size` colliders in contact at the last physics step; returns how many.
  int GetContacts(Collider2D** results, int size) const;

  void OnEnable() override;
  void OnDisable() override;

  /// The shapes of this collider with collider-local coordinates mapped by `m`. Implemented by
  /// each collider type; the physics world calls it.
  virtual void BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const = 0;

 protected:
  /// A setter of a derived class changed the geometry: rebuild before the next query.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  Vec2 offset_;
  bool isTrigger_ = false;
  detail::ColliderLink link_;
};

}  // namespace Engine
