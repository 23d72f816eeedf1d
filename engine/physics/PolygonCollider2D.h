#pragma once
// A polygon collider: one closed outline of any shape (convex or not), shifted by `offset`.

#include "engine/physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D final : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D)

  /// The outline's corners in local units, in either winding (a unit square by default). A
  /// concave outline is cut into triangles; one that crosses itself counts as its convex hull.
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace Engine
