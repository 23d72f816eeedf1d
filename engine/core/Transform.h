#pragma once
// Position, rotation about the view axis and scale of a scene object, and its place in the hierarchy.
//
// The game is 2D: rotation is an angle about z in degrees. Euler x and y are stored but do not
// take part in the composition. World values are composed as 2D affine maps, cached and
// refreshed when a transform or one of its ancestors changes.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

  Transform() = default;
  Transform(const Transform& other);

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
  const std::vector<Transform*>& children() const { return children_; }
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

  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0, zScale = 1;
    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, z + p.z * zScale}; }
  };
  const Affine& worldMatrix() const;

 private:
  friend class GameObject;
  friend struct World;
  void MarkDirty();
  void RemoveChild(Transform* child);
  static void HierarchyChanged();

  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{};
  Transform* parent_ = nullptr;  // owned by the hierarchy; never outlives the objects
  std::vector<Transform*> children_;
  mutable Affine world_;
  mutable bool dirty_ = true;
};

}  // namespace Engine
