#pragma once
// Vectors, colours, rectangles and the float helpers the game's tuning numbers are written against.
// Everything is single precision, as the game's constants assume.

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  /// Unit vector in the same direction; a (near) zero vector stays zero.
  Vec2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
  static constexpr Vec2 Right() { return {1, 0}; }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  /// Unsigned angle between two vectors in degrees (0..180); 0 when either is zero.
  static float Angle(Vec2 from, Vec2 to);
  /// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
  static float SignedAngle(Vec2 from, Vec2 to);
  static Vec2 Lerp(Vec2 a, Vec2 b, float t);
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
  static Vec2 ClampMagnitude(Vec2 v, float maxLength);
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                         float maxSpeed = std::numeric_limits<float>::infinity());
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the original engine
  constexpr operator Vec2() const { return {x, y}; }  // NOLINT

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t);
  static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                         float maxSpeed = std::numeric_limits<float>::infinity());
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

/// Colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static Color Lerp(Color a, Color b, float t);
  static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

/// Colour with byte channels.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color32(Color c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

/// Axis-aligned box given by centre and half size.
struct Bounds {
  Vec3 center;
  Vec3 extents;
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  constexpr Vec3 size() const { return extents * 2; }
  /// True when p lies inside or on the box (z ignored when both extents.z and p.z-centre.z are 0).
  bool Contains(Vec3 p) const;
  static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
};

/// Float helpers, named as the original engine's.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  static constexpr float Epsilon = std::numeric_limits<float>::epsilon();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Fraction of `v` between a and b, clamped 0..1; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
  /// Wraps t into 0..length.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float MoveTowards(float current, float target, float maxDelta);
  /// Shortest difference between two angles in degrees, -180..180.
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  /// Critically damped approach of `target`; `velocity` carries state between calls.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity);
  static float SmoothStep(float from, float to, float t);
  /// Rounds half to even, as the original engine's Round does.
  static float Round(float v) { return std::nearbyint(v); }
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  static constexpr float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
  static float Abs(float v) { return std::fabs(v); }
  static bool Approximately(float a, float b);
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
};

/// The convex hull of `points`, counter-clockwise, collinear points dropped (fewer than three
/// points come back as they are).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
/// The same into `hull`, which has room for 2 * `count` points, without touching the heap:
/// sorts `points` in place and returns the number of corners written.
int ConvexHull(Vec2* points, int count, Vec2* hull);

}  // namespace Engine
