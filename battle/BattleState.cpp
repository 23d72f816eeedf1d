#include "battle/BattleState.h"

#include <string>

namespace Game {

const char* ToString(BattleState state) {
  switch (state) {
    case BattleState::WalkIn: return "WalkIn";
    case BattleState::Play: return "Play";
    case BattleState::Win: return "Win";
    case BattleState::Lose: return "Lose";
    case BattleState::MenuPause: return "MenuPause";
  }
  // Not one of the five: print the number, as logs of other enumerations do.
  static thread_local std::string number;
  number = std::to_string(static_cast<int>(state));
  return number.c_str();
}

}  // namespace Game
