#pragma once
// A rectangle collider: `size` centred on `offset`, in the object's local space.

#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)

  /// Width and height in local units (1 x 1 by default); scaled by the object's lossyScale.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace Engine
