/*
 * Vector, colour, angle and easing helpers, plus a convex hull. They keep no state: the damping
 * functions store their speed in the caller's velocity, which must be passed back unchanged on the
 * next call. The Vec2 and Vec3 versions of SmoothDamp run the scalar one on each axis.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace Engine {

Vec2 Vec2::Normalized() const {
  float m = Magnitude();
  // Too short a vector has no reliable direction and gives zero instead of dividing by almost
  // nothing.
  return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
}

float Vec2::Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
  float unsignedAngle = Angle(from, to);
  // Counterclockwise is positive: from (1, 0) to (0, -1) the cross product is -1, giving -90.
  // Opposite vectors give +180.
  float sign = (from.x * to.y - from.y * to.x) >= 0 ? 1.f : -1.f;
  return unsignedAngle * sign;
}

Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float dist = d.Magnitude();
  // The zero test matters when maxDelta is negative, where the division below would be by zero.
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
  float sq = v.SqrMagnitude();
  // Compares squares to save a root for short vectors. (6, 8) with a limit of 5 has 100 > 25 and
  // becomes (3, 4).
  if (sq > maxLength * maxLength && sq > 0) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  Vec2 out;
  // maxSpeed limits each axis separately, so a diagonal move can be faster than maxSpeed.
  out.x = Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed);
  out.y = Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed);
  return out;
}

Vec3 Vec3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
}

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Clamped first, so the cast cannot wrap, then rounded: 0.5 gives 127.5, stored as 128.
Color32::Color32(Color c)
    : r(static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255))),
      g(static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255))),
      b(static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255))),
      a(static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255))) {}

bool Bounds::Contains(Vec3 p) const {
  Vec3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

float Mathf::Repeat(float t, float length) {
  if (length == 0) return 0;
  // floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. A tiny negative
  // t can round to length itself.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // For t = 5 and length 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  // Picks the shorter way round: 10 to 350 gives 340, then -20. Exactly 180 stays positive.
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, to go the short way: 350 towards 10 by 5 gives 355.
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // Critically damped spring, approximated as in game programming gems 4.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by pretending the target is nearer, which is why the real one is kept in
  // originalTo.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    // Both sides are false when starting on the target with no upward motion, so that case also
    // settles here with zero velocity.
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
  }
  return output;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // t = 0.25 becomes -0.03125 + 0.1875 = 0.15625, a slow start.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 near 1000; the Epsilon term covers values
  // near zero.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

// Andrew's monotone chain.
int ConvexHull(Vec2* p, int count, Vec2* h) {
  // Returned as given, unsorted and with duplicates kept.
  if (count < 3) {
    std::copy(p, p + std::max(0, count), h);
    return std::max(0, count);
  }
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  // Reorders the caller's array.
  std::sort(p, p + count, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  // Lower chain, left to right. Popping on a cross product of 0 also drops duplicates and points
  // along an edge.
  for (int i = 0; i < count; ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper chain, going back. t stops it from popping the lower chain's points.
  for (int i = count - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The start point was stored again at the end, so h needs room for it: a triangle writes 4
  // entries and returns 3. Points all on one line return 2.
  return k - 1;
}

// Takes p by value, so the caller's order survives the sort.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
  std::vector<Vec2> h(p.size() * 2);
  h.resize(static_cast<size_t>(ConvexHull(p.data(), static_cast<int>(p.size()), h.data())));
  return h;
}

}  // namespace Engine
