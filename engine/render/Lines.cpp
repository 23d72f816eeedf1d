/*
 * Draws lines and trails as runs of segments whose width and colour blend from one end to the
 * other. Both renderers gather world points and pass them to one shared strip routine, and both
 * report padded bounds so that culling sees the whole strip. A line's points are set by its user;
 * a trail records its own in LateUpdate, which therefore has to run for the trail to grow and
 * expire.
 */
#include "engine/render/Lines.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Drawing.h"

namespace Engine {
namespace {

// Flattens the box to z = 0 and widens it by `pad` in x and y, since the strip reaches beyond its
// points. No points gives a default box.
Bounds BoundsOf(const std::vector<Vec3>& points, float pad) {
  if (points.empty()) return {};
  Vec3 mn = points[0], mx = points[0];
  for (Vec3 p : points) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), 0};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), 0};
  }
  return Bounds::FromMinMax(mn - Vec3{pad, pad, 0}, mx + Vec3{pad, pad, 0});
}

void Strip(DrawContext& context, const std::vector<Vec3>& pts, float w0, float w1, Color c0, Color c1,
           const MaterialLook& look) {
  if (pts.size() < 2) return;
  // Blending goes by point index, not by length: three points with width 1 to 0 give segments 1 to
  // 0.5 and 0.5 to 0, however far apart they are. Neighbours share their end values, so there is
  // no step at the joints.
  float n = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
    context.AddSegment(Vec2(pts[i]), Vec2(pts[i + 1]), Mathf::Lerp(w0, w1, a), Mathf::Lerp(w0, w1, b),
                       look.Apply(Color::Lerp(c0, c1, a)), look.Apply(Color::Lerp(c0, c1, b)));
  }
}

}  // namespace

// ---- LineRenderer ----

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  // A bad index is logged and ignored; the list does not grow to fit it.
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer on \"" + name() + "\": position " + std::to_string(index) + " is outside 0.." +
                    std::to_string(positionCount() - 1) + "; set positionCount first.");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::World(Vec3 p) const { return useWorldSpace ? p : transform()->TransformPoint(p); }

Bounds LineRenderer::bounds() const {
  std::vector<Vec3> w;
  for (Vec3 p : positions_) w.push_back(World(p));
  // Pads by the full width of the wider end, twice what a centred strip needs.
  return BoundsOf(w, std::max(startWidth, endWidth));
}

void LineRenderer::Draw(DrawContext& context) const {
  std::vector<Vec3> w;
  for (Vec3 p : positions_) w.push_back(World(p));
  // With two points, closing would only retrace the same segment. The added point also takes the
  // end width and colour, so those meet the start values at the first point.
  if (loop && w.size() > 2) w.push_back(w.front());
  Strip(context, w, startWidth, endWidth, startColor, endColor, MaterialLook::Of(sharedMaterial().get()));
}

// ---- TrailRenderer ----

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting) {}

// Index 0 is the oldest point still kept, the reverse of the order in which the strip is drawn.
Vec3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vec3{};
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // A trail does not stretch from where the object was when it went away.
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  double now = Time::timeAsDouble();
  // Runs before the emitting test so that old points keep expiring after emission stops.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  Vec3 here = transform()->position();
  // The empty case starts a trail, and also restarts one when a resting object's last point has
  // expired.
  if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
  std::vector<Vec3> w;
  for (const Point& p : points_) w.push_back(p.position);
  // The object's position is included because the strip reaches it ahead of the last recorded
  // point.
  w.push_back(transform()->position());
  return BoundsOf(w, std::max(startWidth, endWidth));
}

void TrailRenderer::Draw(DrawContext& context) const {
  if (points_.empty()) return;
  // Newest first: the start of the strip is at the object.
  std::vector<Vec3> w;
  // Closes the gap of up to minVertexDistance between the last recorded point and the object. Once
  // emission stops, the strip stays behind.
  if (emitting) w.push_back(transform()->position());
  for (auto it = points_.rbegin(); it != points_.rend(); ++it)
    if (w.empty() || !(w.back() == it->position)) w.push_back(it->position);
  Strip(context, w, startWidth, endWidth, startColor, endColor, MaterialLook::Of(sharedMaterial().get()));
}

}  // namespace Engine
