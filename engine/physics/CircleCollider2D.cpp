/*
 * Builds one circle piece; under scale (2, 3) a radius of 0.5 becomes 1.5, since a circle cannot
 * stretch into an ellipse.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const {
  Vec2 s = detail::AxisScale(m);
  detail::AddCircle(detail::Apply(m, offset()), radius_ * std::max(s.x, s.y), out);
}

}  // namespace Engine
