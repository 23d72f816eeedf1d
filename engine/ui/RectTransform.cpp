/*
 * Works out a rectangle from its parent's each time it is asked for; only anchors, pivot and
 * sizeDelta are stored, and the position stays in the Transform. Shape setters go through Reshape,
 * which notes the anchored positions, applies the change and moves the Transforms to suit.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {

RectTransform* RectTransform::Of(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Recurses up the parents. In a parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 10 give
// 200 x 0.5 + 10 = 110, and a pivot of 0.5 puts x at -55.
Rect RectTransform::rect() const {
  Vec2 size = sizeDelta_;
  if (RectTransform* parent = parentRect()) {
    Rect pr = parent->rect();
    size += Vec2::Scale({pr.width, pr.height}, anchorMax_ - anchorMin_);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// For a parent spanning -100 to 100, anchors 0 and 1 with pivot 0.25 give -50.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return {};
  Rect pr = parent->rect();
  Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Vec2 RectTransform::anchoredPosition() const { return Vec2(transform()->localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Vec2 p = AnchorReference() + v;
  transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

template <class F>
void RectTransform::Reshape(F change) {
  // Remember where everything inside stands relative to its anchors, change, then put it back.
  struct Kept {
    RectTransform* rt;
    Vec2 anchored;
  };
  // Kept between calls for its storage; a reshape runs no game code, so it never nests.
  static std::vector<Kept> kept;
  kept.clear();
  kept.push_back({this, anchoredPosition()});
  // The list grows while it is read, so the loop goes by index. A child without a RectTransform
  // ends its branch: it counts as an empty rectangle, so nothing below it depends on this size.
  for (size_t i = 0; i < kept.size(); ++i)
    for (Transform* child : kept[i].rt->transform()->children())
      if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) kept.push_back({rt, rt->anchoredPosition()});
  change();
  // Order does not matter here, because AnchorReference depends on sizes and pivots, not on
  // positions.
  for (const Kept& k : kept) {
    Vec2 p = k.rt->AnchorReference() + k.anchored;
    Vec3 now = k.rt->transform()->localPosition();
    if (now.x != p.x || now.y != p.y) k.rt->transform()->SetLocalPosition({p.x, p.y, now.z});
  }
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  Reshape([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  Reshape([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // One Reshape for both anchors walks the subtree once.
  Reshape([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  Reshape([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  Reshape([&] { sizeDelta_ = v; });
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  const Transform* t = transform();
  corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::Contains(Vec2 worldPoint) const {
  // Borrows the element's own depth, then undoes its turn and scale; points on the edges count as
  // inside.
  Vec3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, transform()->position().z});
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
