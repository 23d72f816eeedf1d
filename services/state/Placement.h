#pragma once
// The four screen anchors of the battle HUD's movable buttons. The settings store the player's
// choice; the battle HUD (StageUI) places its skill and attack buttons by it.

#include <cstdint>

namespace Game {

enum class Placement : std::int32_t { Left1 = 0, Left2 = 1, Right1 = 2, Right2 = 3 };

/// True for the four anchors 0 to 3.
constexpr bool IsPlacement(std::int32_t value) { return value >= 0 && value <= 3; }

}  // namespace Game
