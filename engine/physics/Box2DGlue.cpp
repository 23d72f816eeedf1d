/*
 * Writes shape pieces into Box2D shapes and measures the gap between two such shapes.
 */
#include "engine/physics/Box2DGlue.h"

#include <box2d/b2_distance.h>

namespace Engine::detail {

// The casts are unchecked: dst must already be the Box2D type that s.kind names, and a polygon may
// have at most kMaxPolygonVertices points.
void Assign(b2Shape* dst, const ShapePiece& s) {
  switch (s.kind) {
    case ShapePiece::Polygon: {
      b2Vec2 v[kMaxPolygonVertices];
      for (int i = 0; i < s.count; ++i) v[i] = B(s.points[static_cast<size_t>(i)]);
      static_cast<b2PolygonShape*>(dst)->Set(v, s.count);
      break;
    }
    case ShapePiece::Circle: {
      auto* c = static_cast<b2CircleShape*>(dst);
      c->m_p = B(s.points[0]);
      c->m_radius = s.radius;
      break;
    }
    case ShapePiece::Edge: static_cast<b2EdgeShape*>(dst)->SetTwoSided(B(s.points[0]), B(s.points[1])); break;
  }
}

float Gap(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb, Vec2& pa, Vec2& pb) {
  b2DistanceInput in;
  in.proxyA.Set(sa, 0);
  in.proxyB.Set(sb, 0);
  in.transformA = xa;
  in.transformB = xb;
  // Distances run between cores; only circle radii are taken off below. Circles of radius 2 and 1
  // with centres 5 apart give a gap of 2.
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  float ra = sa->GetType() == b2Shape::e_circle ? sa->m_radius : 0.f;
  float rb = sb->GetType() == b2Shape::e_circle ? sb->m_radius : 0.f;
  pa = V(out.pointA);
  pb = V(out.pointB);
  // Coinciding cores give no direction to divide out, so the points then stay on the cores.
  if (out.distance > b2_epsilon) {
    Vec2 n = (pb - pa) / out.distance;
    pa += n * ra;
    pb -= n * rb;
  }
  return out.distance - ra - rb;
}

}  // namespace Engine::detail
