#pragma once
// Position, rotation about the view axis and scale of a scene object, and its place in the hierarchy.
//
// The game is 2D: rotation is an angle about z in degrees. Euler x and y are stored but do not
// take part in the composition. World values are composed as 2D affine maps, cached and
// refreshed when a transform or one of its ancestors changes.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LentRoom.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform;

namespace detail {
/// An engine system's interest in one transform (the physics world keeps one for each live
/// collider and body): `changed` is called when the transform or one of its ancestors moves
/// (kMoved), when it or an ancestor is re-parented (kHierarchy) and when its object changes
/// layer (kLayer). Kept in a list on the transform itself, so nothing is allocated.
struct TransformWatch {
  enum : std::uint8_t { kMoved = 1, kHierarchy = 2, kLayer = 4 };
  void (*changed)(TransformWatch* self, std::uint8_t what) = nullptr;
  Component* owner = nullptr;
  Transform* watched = nullptr;  // set while in a transform's list
  TransformWatch* next = nullptr;
};
}  // namespace detail

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;

  // Local values.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  /// Local rotation about z, degrees.
  float localRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degrees);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  /// Position 0, scale 1, no rotation.
  void ResetLocal();

  // World values.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  /// World rotation about z, degrees.
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 eulerAngles() const { return {localEuler_.x, localEuler_.y, rotation()}; }
  void SetEulerAngles(Vec3 e) { SetRotation(e.z); }
  /// Product of the scales up the hierarchy.
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 TransformVector(Vec3 local) const;
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*, detail::LentRoom<Transform*>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by path ("a/b/c"), each step a direct child by exact name.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  /// Counts every change of any transform, so a system can tell cheaply whether to resync.
  static std::uint64_t ChangeCount();
  /// Counts every change of any parent-child link (re-parenting, copies placed, objects destroyed).
  static std::uint64_t HierarchyCount();

  /// Adds `watch` to the watchers of this transform (an engine system's; see TransformWatch).
  void Watch(detail::TransformWatch* watch);
  /// Takes `watch` out of the list of the transform it watches; nothing when it watches none.
  static void Unwatch(detail::TransformWatch* watch);
  const detail::TransformWatch* watchers() const { return watchers_; }
  /// Tells the watchers of this transform and of every transform below it about `what`.
  void NotifySubtree(std::uint8_t what);

  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, zScale = 1;
    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, z + p.z * zScale}; }
  };
  const Affine& worldMatrix() const;

 private:
  friend class GameObject;
  friend struct World;
  /// A copy's transform, its list of children given `room` for `capacity` of them.
  Transform(Transform** room, std::uint32_t capacity);
  void MarkDirty();
  void RemoveChild(Transform* child);
  static void HierarchyChanged();

  // What a move reads and writes of every transform below the moved one (the dirty mark, the
  // watchers, the children) first and together, so that marking a subtree touches one cache
  // line of each of its transforms where it can.
  mutable bool dirty_ = true;
  detail::TransformWatch* watchers_ = nullptr;
  std::vector<Transform*, detail::LentRoom<Transform*>> children_;
  Transform* parent_ = nullptr;  // owned by the hierarchy; never outlives the objects
  mutable Affine world_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{};
};

}  // namespace Engine
