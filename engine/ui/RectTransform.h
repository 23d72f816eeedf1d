#pragma once
// The rectangle of an interface element, kept next to its object's Transform.
//
// Under a Canvas the world space is the screen: one world unit is one pixel, origin bottom left
// (the canvas scales and places itself so). The Transform stays the one place where an element
// stands: its local position is the pivot's position in the parent's rectangle, so moving the
// Transform (tweens, shakes) moves the element, and anchoredPosition is read from it.
//
// Size: parent size x (anchorMax - anchorMin) + sizeDelta. The anchor reference point is the
// point of the anchor box at the pivot's fraction; anchoredPosition is the pivot's offset from
// it. When a rectangle changes size (anchors, pivot, sizeDelta, or the screen), the elements
// inside keep their anchoredPosition, so a corner-anchored button stays in its corner.
// A parent without a RectTransform counts as an empty rectangle at its origin.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)

  /// The object's rect transform, added when it has none.
  static RectTransform* Of(GameObject* object);

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  /// Both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  /// The point the element turns and scales about, as a fraction of its size.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  /// The pivot's offset from the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);

  /// The rectangle in the element's own space (the pivot at the origin).
  Rect rect() const;
  /// Corners in world space (pixels under a canvas): bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vec3 corners[4]) const;
  /// True when a world (screen) point lies inside the rectangle, turned and scaled with it.
  bool Contains(Vec2 worldPoint) const;

 private:
  /// The parent's rect transform, or null.
  RectTransform* parentRect() const;
  /// The reference point in the parent's space for the current anchors and pivot.
  Vec2 AnchorReference() const;
  /// Applies a change of shape while everything inside keeps its anchored position.
  template <class F>
  void Reshape(F change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace Engine
