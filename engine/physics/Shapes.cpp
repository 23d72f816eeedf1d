#include "engine/physics/Shapes.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine::detail {
namespace {

// Box2D merges corners closer than this; a piece must survive that merge.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float SignedArea(const Vec2* p, size_t n) {
  float a = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}
float SignedArea(const std::vector<Vec2>& p) { return SignedArea(p.data(), p.size()); }

// Copies into `kept` the corners that Box2D would not merge with an earlier one; their count.
int Weld(const Vec2* points, int count, Vec2* kept) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    Vec2 p = points[i];
    if (!Finite(p)) continue;
    bool unique = true;
    for (int j = 0; j < n && unique; ++j) unique = (p - kept[j]).SqrMagnitude() >= kWeld * kWeld;
    if (unique) kept[n++] = p;
  }
  return n;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

Vec2 AxisScale(const Transform::Affine& m) {
  return {std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d)};
}

bool AddConvex(const Vec2* points, int count, std::vector<ShapePiece>& out) {
  // The corners and the hull lie on the stack for the shapes of nearly every collider (a box, a
  // triangle, a polygon of Box2D's size), so that building them every frame allocates nothing.
  constexpr int kOnStack = 2 * kMaxPolygonVertices;
  count = std::max(0, count);
  Vec2 keptHere[kOnStack], hullHere[2 * kOnStack];
  std::vector<Vec2> keptHeap, hullHeap;
  Vec2* kept = keptHere;
  Vec2* hull = hullHere;
  if (count > kOnStack) {
    keptHeap.resize(static_cast<size_t>(count));
    hullHeap.resize(2 * static_cast<size_t>(count));
    kept = keptHeap.data();
    hull = hullHeap.data();
  }
  const size_t corners = static_cast<size_t>(ConvexHull(kept, Weld(points, count, kept), hull));
  if (corners < 3 || SignedArea(hull, corners) < kMinArea) return false;
  if (corners > static_cast<size_t>(kMaxPolygonVertices)) {
    // A hull of more corners than Box2D takes: fan it into pieces that share the first corner.
    bool any = false;
    for (size_t start = 1; start + 1 < corners; start += kMaxPolygonVertices - 2) {
      size_t end = std::min(corners - 1, start + kMaxPolygonVertices - 2);
      std::vector<Vec2> fan{hull[0]};
      fan.insert(fan.end(), hull + start, hull + end + 1);
      any = AddConvex(fan.data(), static_cast<int>(fan.size()), out) || any;
    }
    return any;
  }
  ShapePiece s;
  s.kind = ShapePiece::Polygon;
  s.count = static_cast<int>(corners);
  std::copy(hull, hull + corners, s.points.begin());
  out.push_back(s);
  return true;
}

bool AddSimplePolygon(std::vector<Vec2> points, std::vector<ShapePiece>& out) {
  std::vector<Vec2> p;
  // Consecutive corners that Box2D would merge count once.
  for (Vec2 v : points) {
    if (!Finite(v)) continue;
    if (!p.empty() && (v - p.back()).SqrMagnitude() < kWeld * kWeld) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() < kWeld * kWeld) p.pop_back();
  if (p.size() < 3) return false;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  bool convex = true;
  for (size_t i = 0, n = p.size(); i < n && convex; ++i) convex = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) >= 0;
  if (convex) return AddConvex(p.data(), static_cast<int>(p.size()), out);

  // Ear clipping: cut off one convex corner whose triangle holds no other corner, until a
  // triangle is left. A pass without an ear means the outline crosses itself.
  std::vector<ShapePiece> pieces;
  while (p.size() > 3) {
    bool cut = false;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        empty = !PointInTriangle(p[j], a, b, c);
      }
      if (!empty) continue;
      Vec2 tri[3] = {a, b, c};
      AddConvex(tri, 3, pieces);
      p.erase(p.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) return AddConvex(points.data(), static_cast<int>(points.size()), out);
  }
  AddConvex(p.data(), 3, pieces);
  if (pieces.empty()) return false;
  out.insert(out.end(), pieces.begin(), pieces.end());
  return true;
}

bool AddEdge(Vec2 a, Vec2 b, std::vector<ShapePiece>& out) {
  if (!Finite(a) || !Finite(b) || (b - a).SqrMagnitude() < kWeld * kWeld) return false;
  ShapePiece s;
  s.kind = ShapePiece::Edge;
  s.count = 2;
  s.points[0] = a;
  s.points[1] = b;
  out.push_back(s);
  return true;
}

bool AddCircle(Vec2 centre, float radius, std::vector<ShapePiece>& out) {
  if (!Finite(centre) || !std::isfinite(radius) || radius < kWeld) return false;
  ShapePiece s;
  s.kind = ShapePiece::Circle;
  s.count = 1;
  s.points[0] = centre;
  s.radius = radius;
  out.push_back(s);
  return true;
}

bool PiecesBounds(const std::vector<ShapePiece>& pieces, Vec2& mn, Vec2& mx) {
  if (pieces.empty()) return false;
  mn = {Mathf::Infinity, Mathf::Infinity};
  mx = {-Mathf::Infinity, -Mathf::Infinity};
  for (const ShapePiece& s : pieces) {
    float r = s.kind == ShapePiece::Circle ? s.radius : 0;
    for (int i = 0; i < s.count; ++i) {
      Vec2 p = s.points[static_cast<size_t>(i)];
      mn = {std::min(mn.x, p.x - r), std::min(mn.y, p.y - r)};
      mx = {std::max(mx.x, p.x + r), std::max(mx.y, p.y + r)};
    }
  }
  return true;
}

}  // namespace Engine::detail
