#pragma once
// Stage numbering of a run.

#include <cstdint>
#include <string>

namespace Game {

/// The stages in order. A to E are the five battles; S lies before the run and F after the fifth
/// stage. The server sends and receives these numbers.
enum class BattleStage : std::int32_t { S = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

/// The stage's name for log lines ("A"); a number outside the stages prints as the number.
std::string ToString(BattleStage stage);

}  // namespace Game
