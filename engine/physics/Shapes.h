#pragma once
// Engine internals: collider geometry as convex pieces, before it becomes Box2D shapes.
// Not for game code.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::detail {

/// One convex piece of a collider, in whatever space it was built for (a body's frame, or the
/// world for bounds). Circle: points[0] is the centre. Edge: points[0] to points[1].
/// Polygon: `count` vertices, counter-clockwise, convex, at most 8.
struct ShapePiece {
  enum Kind : std::uint8_t { Polygon, Circle, Edge };
  Kind kind = Polygon;
  int count = 0;
  std::array<Vec2, 8> points{};
  float radius = 0;
};

constexpr int kMaxPolygonVertices = 8;

inline Vec2 Apply(const Transform::Affine& m, Vec2 p) { return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty}; }
/// Length of the images of the local x and y axes under `m` (the scale it applies).
Vec2 AxisScale(const Transform::Affine& m);

/// Adds a convex polygon (the convex hull of the points). False, and nothing added, when the
/// hull is too small for the physics engine (fewer than 3 distinct corners or no area).
bool AddConvex(const Vec2* points, int count, std::vector<ShapePiece>& out);
/// Adds a simple polygon of any shape and vertex count: convex ones of up to 8 corners as one
/// piece, others cut into triangles. A self-crossing outline falls back to its convex hull.
/// False when nothing usable was left.
bool AddSimplePolygon(std::vector<Vec2> points, std::vector<ShapePiece>& out);
/// Adds an edge when it is long enough to be a shape.
bool AddEdge(Vec2 a, Vec2 b, std::vector<ShapePiece>& out);
bool AddCircle(Vec2 centre, float radius, std::vector<ShapePiece>& out);

/// Axis-aligned box around the pieces; false when there are none.
bool PiecesBounds(const std::vector<ShapePiece>& pieces, Vec2& min, Vec2& max);

}  // namespace Engine::detail
