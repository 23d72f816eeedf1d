#pragma once
// An edge collider: an open line through `points`, shifted by `offset`. It has no inside: rays
// and contacts meet its segments from either side, point and overlap tests only touch it.

#include "engine/physics/Collider2D.h"

namespace Engine {

class EdgeCollider2D final : public Collider2D {
  ENGINE_COMPONENT(EdgeCollider2D)

  /// The line's points in local units (a unit segment along x by default).
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Engine
