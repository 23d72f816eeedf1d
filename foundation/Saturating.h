#pragma once
// Sums of numbers that come from outside the game (the server's replies, the player's files):
// they stop at the ends of their type instead of overflowing.
//
//   data.maxHp = Saturating::Add(data.maxHp, 1);

#include <cstdint>
#include <limits>

namespace Saturating {

/// `value` held within the range of int.
constexpr int ToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

/// a + b, held within the range of 64-bit integers.
constexpr std::int64_t Add64(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

/// a + b, held within the range of int.
constexpr int Add(int a, std::int64_t b) { return ToInt(Add64(a, b)); }

}  // namespace Saturating
