/*
 * Copies the digits one by one, adding a comma wherever a multiple of three remains: 12345 gives
 * "12,345".
 */
#include "menus/Thousands.h"

namespace Game::Menu {

std::string Thousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace Game::Menu
