#pragma once
// Stage numbering of a run.

#include <cstdint>
#include <string>

namespace Game {

/// The stages in order. A to E are the five battles; S lies before the run and F after the fifth
/// stage. The server sends and receives these numbers.
enum class BattleStage : std::int32_t { S = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

/// How many battles a run has: the stages from A up to F, which follows the last. The stage table
/// (content/battle/StageTable.cpp) holds one row for each, in this order, and does not compile
/// otherwise; the few lists that name the five stages one by one check this count beside them.
inline constexpr int kBattleCount = static_cast<int>(BattleStage::F) - static_cast<int>(BattleStage::A);

/// Whether `stage` is one of the battles, A to the last.
constexpr bool IsBattle(BattleStage stage) { return stage >= BattleStage::A && stage < BattleStage::F; }

/// The stage's name for log lines ("A"); a number outside the stages prints as the number.
std::string ToString(BattleStage stage);

}  // namespace Game
