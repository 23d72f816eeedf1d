/*
 * Looks up a stage's letter by its number, so the table must keep the enum's order: 1 gives "A",
 * while 9 comes out as "9".
 */
#include "services/state/BattleStage.h"

#include <array>

namespace Game {

std::string ToString(BattleStage stage) {
  static constexpr std::array<const char*, 7> kNames = {"S", "A", "B", "C", "D", "E", "F"};
  static_assert(kNames.size() == static_cast<size_t>(BattleStage::F) + 1, "a name for every stage from S to F");
  auto n = static_cast<std::int32_t>(stage);
  if (n >= 0 && n < static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<size_t>(n)];
  return std::to_string(n);
}

}  // namespace Game
