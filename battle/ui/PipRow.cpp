/*
 * Limits a row's maximum to its pips: 7 with 5 pips logs a warning and gives 5, while -1 gives 0
 * without one.
 */
#include "battle/ui/PipRow.h"

#include <string>

#include "engine/core/Log.h"

namespace Game::UI::PipRow {

int Fit(const char* row, const char* unit, int max, int pips) {
  if (max > pips) {
    Engine::Debug::LogWarning(std::string(row) + ": " + std::to_string(max) + " " + unit + " but only " +
                              std::to_string(pips) + " pips; showing " + std::to_string(pips));
    max = pips;
  }
  return max < 0 ? 0 : max;
}

}  // namespace Game::UI::PipRow
