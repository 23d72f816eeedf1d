/*
 * Evaluates chains of cubic segments by distance travelled and moves an object along them. Edits
 * to the anchors only mark a table of running lengths as stale; the next length or fraction query
 * brings it up to date through Rebuild. SegmentParameter searches that table to turn a fraction
 * into a segment and a curve parameter, which SegmentPoint evaluates in local space before the
 * transform takes it to the world. The follower builds on those queries.
 */
#include "engine/render/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Table steps per segment. SegmentParameter interpolates linearly between them, so a smaller value
// makes the speed along strongly bent curves less even.
constexpr int kSamplesPerSegment = 64;

Vec3 Cubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  float v = 1 - u;
  return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

bool Same(const Transform::Affine& a, const Transform::Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty && a.z == b.z &&
         a.zScale == b.zScale;
}

}  // namespace

BezierSpline::BezierSpline() {
  anchors_ = {{{-1, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}}, {{1, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}}};
}

void BezierSpline::SetClosed(bool closed) {
  closed_ = closed;
  dirty_ = true;
}

void BezierSpline::SetAnchors(std::vector<BezierAnchor> anchors) {
  anchors_ = std::move(anchors);
  dirty_ = true;
}

int BezierSpline::AddAnchor() {
  BezierAnchor a = anchors_.empty() ? BezierAnchor{} : anchors_.back();
  // With the last two anchors at x = -1 and x = 1 the step is 2 and the new one lands at x = 3. A
  // single anchor has no step to repeat, so the new one goes one unit along x.
  if (anchors_.size() >= 2) a.position = a.position + (anchors_.back().position - anchors_[anchors_.size() - 2].position);
  else if (!anchors_.empty()) a.position = a.position + Vec3{1, 0, 0};
  anchors_.push_back(a);
  dirty_ = true;
  return anchorCount() - 1;
}

void BezierSpline::InsertAnchor(int index, BezierAnchor anchor) {
  // Out-of-range indices are clamped rather than reported: -3 inserts at the front.
  index = std::clamp(index, 0, anchorCount());
  anchors_.insert(anchors_.begin() + index, anchor);
  dirty_ = true;
}

void BezierSpline::RemoveAnchor(int index) {
  if (!Valid(index, "RemoveAnchor")) return;
  anchors_.erase(anchors_.begin() + index);
  dirty_ = true;
}

bool BezierSpline::Valid(int index, const char* op) const {
  if (index >= 0 && index < anchorCount()) return true;
  Debug::LogError(std::string("BezierSpline on \"") + name() + "\": " + op + " of anchor " + std::to_string(index) +
                  ", but the path has " + std::to_string(anchorCount()) + " anchors.");
  return false;
}

Vec3 BezierSpline::GetAnchorPosition(int i) const {
  return Valid(i, "GetAnchorPosition") ? transform()->TransformPoint(anchors_[static_cast<size_t>(i)].position) : Vec3{};
}

void BezierSpline::SetAnchorPosition(int i, Vec3 world) {
  if (!Valid(i, "SetAnchorPosition")) return;
  anchors_[static_cast<size_t>(i)].position = transform()->InverseTransformPoint(world);
  dirty_ = true;
}

Vec3 BezierSpline::GetInHandle(int i) const {
  if (!Valid(i, "GetInHandle")) return {};
  const auto& a = anchors_[static_cast<size_t>(i)];
  return transform()->TransformPoint(a.position + a.inHandle);
}

void BezierSpline::SetInHandle(int i, Vec3 world) {
  if (!Valid(i, "SetInHandle")) return;
  auto& a = anchors_[static_cast<size_t>(i)];
  // Stored relative to the anchor, so a later SetAnchorPosition carries the handle along.
  a.inHandle = transform()->InverseTransformPoint(world) - a.position;
  dirty_ = true;
}

Vec3 BezierSpline::GetOutHandle(int i) const {
  if (!Valid(i, "GetOutHandle")) return {};
  const auto& a = anchors_[static_cast<size_t>(i)];
  return transform()->TransformPoint(a.position + a.outHandle);
}

void BezierSpline::SetOutHandle(int i, Vec3 world) {
  if (!Valid(i, "SetOutHandle")) return;
  auto& a = anchors_[static_cast<size_t>(i)];
  a.outHandle = transform()->InverseTransformPoint(world) - a.position;
  dirty_ = true;
}

void BezierSpline::SetInHandleOffset(int i, Vec3 offset) {
  if (!Valid(i, "SetInHandleOffset")) return;
  anchors_[static_cast<size_t>(i)].inHandle = offset;
  dirty_ = true;
}

void BezierSpline::SetOutHandleOffset(int i, Vec3 offset) {
  if (!Valid(i, "SetOutHandleOffset")) return;
  anchors_[static_cast<size_t>(i)].outHandle = offset;
  dirty_ = true;
}

int BezierSpline::segmentCount() const {
  int n = anchorCount();
  if (n < 2) return 0;
  // The closing segment from the last anchor to the first adds one: four anchors give 3 segments
  // open and 4 closed.
  return closed_ ? n : n - 1;
}

Vec3 BezierSpline::SegmentPoint(int s, float u) const {
  const auto& a = anchors_[static_cast<size_t>(s)];
  const auto& b = anchors_[static_cast<size_t>((s + 1) % anchorCount())];
  return Cubic(a.position, a.position + a.outHandle, b.position + b.inHandle, b.position, u);
}

void BezierSpline::Rebuild() const {
  const Transform::Affine& m = transform()->worldMatrix();
  // Moving the object does not set dirty_, so the placement the table was built for is compared as
  // well.
  if (!dirty_ && Same(m, builtFor_)) return;
  builtFor_ = m;
  dirty_ = false;
  int segments = segmentCount();
  // One entry per sample plus the leading 0, so two segments take 129 entries. With no segments
  // the single 0 remains.
  cumulative_.assign(static_cast<size_t>(segments * kSamplesPerSegment + 1), 0.f);
  Vec3 prev = segments > 0 ? m.Apply(SegmentPoint(0, 0)) : Vec3{};
  float total = 0;
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      Vec3 p = m.Apply(SegmentPoint(s, static_cast<float>(k) / kSamplesPerSegment));
      // Only x and y count towards the length; differences in depth add nothing.
      total += Vec2::Distance(Vec2(prev), Vec2(p));
      cumulative_[static_cast<size_t>(s * kSamplesPerSegment + k)] = total;
      prev = p;
    }
}

// Callers must rule out a path without segments first, since the search below needs at least two
// table entries.
float BezierSpline::SegmentParameter(float fraction, int& segment) const {
  Rebuild();
  int segments = segmentCount();
  float f = closed_ ? Mathf::Repeat(fraction, 1.f) : Mathf::Clamp01(fraction);
  if (!std::isfinite(f)) f = 0;
  float total = cumulative_.back();
  if (total <= 0) {
    segment = 0;
    return 0;
  }
  float want = f * total;
  // Finds the first sample at or beyond the wanted length. The clamp to 1 leaves a lower neighbour
  // even when the wanted length is 0.
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), want);
  size_t hi = std::clamp<size_t>(static_cast<size_t>(it - cumulative_.begin()), 1, cumulative_.size() - 1);
  size_t lo = hi - 1;
  float span = cumulative_[hi] - cumulative_[lo];
  float within = span > 0 ? (want - cumulative_[lo]) / span : 0;
  float sample = static_cast<float>(lo) + within;  // in samples from the start
  // Entry 95 plus 0.5 within is sample 95.5: segment 1 at (95.5 - 64) / 64, about 0.49. At the end
  // of a two-segment path, sample 128 would name segment 2, so the minimum holds it at segment 1
  // with parameter 1.
  segment = std::min(static_cast<int>(sample / kSamplesPerSegment), segments - 1);
  return (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment;
}

Vec3 BezierSpline::GetPoint(float fraction) const {
  if (anchors_.empty()) return transform()->position();
  if (segmentCount() == 0) return transform()->TransformPoint(anchors_[0].position);
  int s = 0;
  float u = SegmentParameter(fraction, s);
  return transform()->TransformPoint(SegmentPoint(s, u));
}

Vec3 BezierSpline::GetDirection(float fraction) const {
  if (segmentCount() == 0) return {1, 0, 0};
  int s = 0;
  float u = SegmentParameter(fraction, s);
  constexpr float h = 1e-3f;
  // A central difference over the curve parameter, cut off at the segment's ends, where it becomes
  // one-sided.
  Vec3 a = transform()->TransformPoint(SegmentPoint(s, std::max(0.f, u - h)));
  Vec3 b = transform()->TransformPoint(SegmentPoint(s, std::min(1.f, u + h)));
  Vec3 d = (b - a).Normalized();
  return d == Vec3{} ? Vec3{1, 0, 0} : d;
}

float BezierSpline::length() const {
  if (segmentCount() == 0) return 0;
  Rebuild();
  return cumulative_.back();
}

// ---- follower ----

void SplineFollower::Set(float fraction) {
  position = fraction;
  Apply();
}

void SplineFollower::Apply() {
  BezierSpline* s = spline.Get();
  Transform* t = target ? target.Get() : transform();
  if (!s || !t) return;
  Vec3 p = s->GetPoint(position);
  // The path steers only x and y; the target keeps its own z.
  t->SetPosition({p.x, p.y, t->position().z});
  if (faceDirection) {
    Vec3 d = s->GetDirection(position);
    t->SetRotation(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
  }
}

void SplineFollower::LateUpdate() {
  if (follow) position += speed * Time::deltaTime();
  // Without follow the target is still placed, so it tracks a spline that moves or is edited.
  if (follow || spline) Apply();
}

}  // namespace Engine
