#pragma once
// The states of a battle scene, as the hub holds them (Control::BattleState).

#include <cstdint>

namespace Game {

/// Walk-in 0, play 1, win 2, lose 3, pause menu 4. Taps, the boss scheduler and the hero's timers
/// act only in Play.
enum class BattleState : std::int32_t { WalkIn = 0, Play = 1, Win = 2, Lose = 3, MenuPause = 4 };

/// The state's name for log lines ("Play"); an undefined number prints as the number.
const char* ToString(BattleState state);

}  // namespace Game
