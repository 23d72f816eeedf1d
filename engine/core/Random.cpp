/*
 * Keeps one generator, seeded with 0 on first use, and shapes its 32-bit outputs into ranges and
 * points in a circle or sphere. Each draw advances the shared state, so an added or reordered call
 * changes what later calls return.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace Engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same on every machine.
struct Generator {
  std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

  static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t Next() {
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }

  void Seed(std::uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<std::uint32_t>(z ^ (z >> 31));
    }
  }
};

Generator& Gen() {
  static Generator gen = [] {
    Generator g;
    g.Seed(0);
    return g;
  }();
  return gen;
}

// 24 random bits mapped onto [0, 1] with both ends reachable.
float Unit() { return static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace

void Random::InitState(std::uint64_t seed) { Gen().Seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because the difference can overflow int: from -2147483648 to 2147483647 it
  // is 4294967295.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Gen().Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }

float Random::value() { return Unit(); }

Vec2 Random::insideUnitCircle() {
  float angle = Unit() * 2 * Mathf::PI;
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which encloses
  // a quarter of the disc.
  float radius = std::sqrt(Unit());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vec2 Random::onUnitCircle() {
  float angle = Unit() * 2 * Mathf::PI;
  return {std::cos(angle), std::sin(angle)};
}

Vec3 Random::insideUnitSphere() {
  // Draws points in the enclosing cube until one lies in the sphere, about 1.9 tries on average,
  // so the number of values consumed varies.
  for (;;) {
    Vec3 p{Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1};
    if (p.SqrMagnitude() <= 1) return p;
  }
}

}  // namespace Engine
