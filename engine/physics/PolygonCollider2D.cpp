/*
 * Shifts each local corner by the offset before applying the transform, so rotation and scale act
 * on the offset too, then cuts the outline into pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const {
  std::vector<Vec2> world;
  world.reserve(points_.size());
  for (Vec2 p : points_) world.push_back(detail::Apply(m, p + offset()));
  detail::AddSimplePolygon(std::move(world), out);
}

}  // namespace Engine
