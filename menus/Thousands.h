#pragma once
// Whole numbers as the menus show souls: thousands grouped by commas ("12,345").

#include <string>

namespace Game::Menu {

std::string Thousands(long long value);

}  // namespace Game::Menu
