#pragma once
// Line and trail renderers: strips of quads along points, with a width and colour that run from
// the start to the end.

#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer)

  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// Points are world positions; otherwise local to the object.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  Bounds bounds() const override;
  void Draw(DrawContext& context) const override;

 private:
  Vec3 World(Vec3 p) const;
  std::vector<Vec3> positions_;
};

/// Leaves a fading strip behind its moving object: a point every minVertexDistance, each kept
/// for `time` seconds of game time.
class TrailRenderer final : public Renderer {
  ENGINE_COMPONENT(TrailRenderer)

  TrailRenderer() = default;
  /// A copy starts with an empty trail.
  TrailRenderer(const TrailRenderer& other);

  float time = 5;
  float startWidth = 0.2f;  ///< at the object
  float endWidth = 0;       ///< at the oldest point
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.1f;
  /// New points are added only while emitting; old ones still fade.
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const;

  void LateUpdate() override;
  void OnEnable() override;

  Bounds bounds() const override;
  void Draw(DrawContext& context) const override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace Engine
