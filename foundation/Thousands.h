#pragma once
// Whole numbers as the game shows souls: thousands grouped by commas ("12,345"), as the format
// "#,0" writes them.

#include <string>

namespace Game {

std::string Thousands(long long value);

}  // namespace Game
