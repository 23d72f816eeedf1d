#pragma once
// Cubic Bézier splines and a follower that places an object along one.
//
// Anchors and their handles are kept in the spline object's local space, so a path moves, turns,
// scales and mirrors with its object (a parent's negative scale mirrors it). Positions along the
// path are asked for by fraction of its length: equal steps of the fraction are equal distances
// along the curve. On a closed path fractions wrap (1.25 is 0.25, -0.25 is 0.75); on an open one
// they are clamped to 0..1.

#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

struct BezierAnchor {
  Vec3 position;   ///< local to the spline's object
  Vec3 inHandle;   ///< offset from the anchor, local
  Vec3 outHandle;  ///< offset from the anchor, local
};

class BezierSpline final : public Component {
  ENGINE_COMPONENT(BezierSpline)

  /// A fresh spline runs through two anchors, (-1, 0) and (1, 0), with straight handles.
  BezierSpline();

  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  int anchorCount() const { return static_cast<int>(anchors_.size()); }
  const std::vector<BezierAnchor>& anchors() const { return anchors_; }
  void SetAnchors(std::vector<BezierAnchor> anchors);
  /// Appends an anchor that carries the path on by its last segment (one more step in the
  /// direction from the last-but-one anchor to the last), with the last anchor's handles.
  /// Returns its index.
  int AddAnchor();
  void InsertAnchor(int index, BezierAnchor anchor);
  void RemoveAnchor(int index);

  // Anchors and handles in world space. Indices outside the anchors are an error and do nothing.
  Vec3 GetAnchorPosition(int index) const;
  void SetAnchorPosition(int index, Vec3 world);
  Vec3 GetInHandle(int index) const;
  void SetInHandle(int index, Vec3 world);
  Vec3 GetOutHandle(int index) const;
  void SetOutHandle(int index, Vec3 world);
  /// Handles as local offsets from their anchor.
  void SetInHandleOffset(int index, Vec3 localOffset);
  void SetOutHandleOffset(int index, Vec3 localOffset);

  /// World position at a fraction of the path's length.
  Vec3 GetPoint(float fraction) const;
  /// Unit world direction of travel at a fraction of the length.
  Vec3 GetDirection(float fraction) const;
  /// World length of the path.
  float length() const;

 private:
  bool Valid(int index, const char* op) const;
  Vec3 SegmentPoint(int segment, float u) const;  // local
  int segmentCount() const;
  void Rebuild() const;
  float SegmentParameter(float fraction, int& segment) const;

  std::vector<BezierAnchor> anchors_;
  bool closed_ = false;
  // Arc-length table in world units, rebuilt when the anchors or the world placement change.
  mutable std::vector<float> cumulative_;
  mutable Transform::Affine builtFor_{};
  mutable bool dirty_ = true;
};

/// Places `target` (its own object by default) on `spline` at `position`, a fraction of the
/// path's length; with `follow` the fraction moves on by `speed` per second of game time.
class SplineFollower final : public Component {
  ENGINE_COMPONENT(SplineFollower)

  Handle<BezierSpline> spline;
  Handle<Transform> target;
  float position = 0;
  float speed = 0;
  bool follow = false;
  /// Turns the target to face along the path (its x axis along the direction of travel).
  bool faceDirection = false;

  /// Sets the fraction and places the target at once.
  void Set(float fraction);
  /// Places the target at the current fraction now.
  void Apply();
  void LateUpdate() override;
};

}  // namespace Engine
