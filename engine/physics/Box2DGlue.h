#pragma once
// Engine internals: the small pieces of glue between the engine's shapes and Box2D that the
// physics world's step and its queries share. Not for game code.

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Shapes.h"

namespace Engine::detail {

// Surfaces closer than this count as touching in overlap and distance tests.
constexpr float kTouch = 1e-5f;

inline b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Writes a piece into a Box2D shape of the matching type.
void Assign(b2Shape* dst, const ShapePiece& s);

struct AnyShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;
  b2Shape* shape = nullptr;
  explicit AnyShape(const ShapePiece& s) {
    shape = s.kind == ShapePiece::Circle ? static_cast<b2Shape*>(&circle)
          : s.kind == ShapePiece::Edge   ? static_cast<b2Shape*>(&edge)
                                         : static_cast<b2Shape*>(&polygon);
    Assign(shape, s);
  }
};

/// Gap between the surfaces of two shapes (negative when round shapes overlap, 0 when their
/// cores do), with the closest points. Box2D's polygon skin is left out: the game's shapes are
/// exactly what their colliders say.
float Gap(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb, Vec2& pa, Vec2& pb);

template <class F>
struct QueryFn final : b2QueryCallback {
  F fn;
  explicit QueryFn(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* f) override { return fn(f); }
};
template <class F>
struct RayFn final : b2RayCastCallback {
  F fn;
  explicit RayFn(F f) : fn(std::move(f)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};

// Fixtures of an unsimulated body are out of the broad phase and out of every query.
inline bool InWorld(const b2Fixture* f) { return const_cast<b2Fixture*>(f)->GetBody()->IsEnabled(); }

inline b2AABB BoxAround(Vec2 p, float h) {
  b2AABB box;
  box.lowerBound = {p.x - h, p.y - h};
  box.upperBound = {p.x + h, p.y + h};
  return box;
}

}  // namespace Engine::detail
