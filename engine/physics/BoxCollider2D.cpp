/*
 * Builds the rectangle from four separately mapped corners, so rotation and mirroring reach each
 * one.
 */
#include "engine/physics/BoxCollider2D.h"

namespace Engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Transform::Affine& m, std::vector<detail::ShapePiece>& out) const {
  Vec2 h = size_ * 0.5f, o = offset();
  // Size 2 x 4 at offset (1, 0) gives local corners (0, -2) to (2, 2).
  Vec2 corners[4] = {detail::Apply(m, o + Vec2{-h.x, -h.y}), detail::Apply(m, o + Vec2{h.x, -h.y}),
                     detail::Apply(m, o + Vec2{h.x, h.y}), detail::Apply(m, o + Vec2{-h.x, h.y})};
  detail::AddConvex(corners, 4, out);
}

}  // namespace Engine
