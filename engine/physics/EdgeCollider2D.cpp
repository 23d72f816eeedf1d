/*
 * Turns the line into one edge piece per pair of neighbouring points: three points give two edges,
 * fewer than two give none.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace Engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const {
  for (size_t i = 1; i < points_.size(); ++i)
    detail::AddEdge(detail::Apply(m, points_[i - 1] + offset()), detail::Apply(m, points_[i] + offset()), out);
}

}  // namespace Engine
