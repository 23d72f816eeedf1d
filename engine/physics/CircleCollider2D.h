#pragma once
// A circle collider: `radius` around `offset`, in the object's local space.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)

  /// Radius in local units (0.5 by default); scaled by the larger of |lossyScale.x| and |lossyScale.y|.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
