#pragma once
// 2D physics queries and world settings.
//
//   RaycastHit2D hits[8];
//   int n = Physics2D::Raycast(origin, dir, LayerMask::GetMask({"Logic", "Floor"}), hits, 8, 10);
//
// Every query first brings colliders up to date with their transforms, so objects moved,
// enabled or activated earlier in the frame are found where they are now. Ray casts report
// each collider once, nearest first; a collider that contains the ray's origin is reported at
// distance 0 (with the normal facing back along the ray), and a ray with a zero direction (or a
// length of 0) is a point test. Triggers are hit unless a ContactFilter2D says otherwise.
// Hits at equal distance come in the order their colliders were enabled. Bad input (NaN, infinite origin) finds
// nothing and logs a warning.

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

/// A 2D ray; the direction is normalised on construction.
struct Ray2D {
  Vec2 origin;
  Vec2 direction;
  Ray2D() = default;
  Ray2D(Vec2 o, Vec2 d) : origin(o), direction(d.Normalized()) {}
  Vec2 GetPoint(float distance) const { return origin + direction * distance; }
};

/// One ray-cast hit. The handles read empty once the object is gone.
struct RaycastHit2D {
  Handle<Collider2D> collider;
  /// The collider's body, empty when it is static.
  Handle<Rigidbody2D> rigidbody;
  /// The body's transform when the collider has a body, else the collider's own transform.
  Handle<Transform> transform;
  Vec2 point;
  /// Surface normal at the hit; the reverse of the ray direction for a collider holding the origin.
  Vec2 normal;
  float distance = 0;
  /// distance over the length cast (for an unlimited ray, the length that reached every collider).
  float fraction = 0;

  /// True for a hit, false for the empty result of a ray that hit nothing.
  explicit operator bool() const { return collider.Get() != nullptr; }
};

/// Which colliders a query considers.
struct ContactFilter2D {
  bool useTriggers = true;
  bool useLayerMask = false;
  int layerMask = ~0;

  static ContactFilter2D NoFilter() { return {}; }
  static ContactFilter2D Layers(int mask) { return ContactFilter2D{}.SetLayerMask(mask); }
  ContactFilter2D& SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
    return *this;
  }
  /// True when the filter lets this collider through.
  bool Accepts(const Collider2D* collider) const;
};

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = LayerMask::Bit(2);
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // ---- world settings ----
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  /// Solid colliders on these two layers pass through each other and triggers ignore each other
  /// (all layers meet by default; the table resets with Application::Reset).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // ---- ray casts ----
  /// The nearest hit, or an empty hit.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                              int layerMask = DefaultRaycastLayers);
  /// Writes the nearest `size` hits into `results`; returns how many were written.
  static int Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, RaycastHit2D* results, int size,
                     float distance = Mathf::Infinity);
  static int Raycast(Vec2 origin, Vec2 direction, int layerMask, RaycastHit2D* results, int size,
                     float distance = Mathf::Infinity);
  /// Every hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

  // ---- overlap tests (a shape touching the area counts) ----
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vec2 centre, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, int layerMask = DefaultRaycastLayers);
  /// A box of `size` centred on `centre`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angle, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angle,
                                                int layerMask = DefaultRaycastLayers);

  // ---- collider pairs ----
  static ColliderDistance2D Distance(const Collider2D* a, const Collider2D* b);
  /// True when the two were in contact (solid) or overlapping (trigger) at the last step.
  static bool IsTouching(const Collider2D* a, const Collider2D* b);
  static int GetContacts(const Collider2D* collider, Collider2D** results, int size);

  /// Brings every body and collider up to date with its transform now (queries do it themselves).
  static void SyncTransforms();
};

}  // namespace Engine
