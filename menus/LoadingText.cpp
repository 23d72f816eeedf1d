/*
 * Works the dots out from the clock, not a counter: at 0.4 seconds each, 1.3 gives three dots and
 * 1.7 none.
 */
#include "menus/LoadingText.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"

namespace Game::Menu {

void LoadingText::Update() {
  auto* label = GetComponent<Engine::Text>();
  if (!label || perSec <= 0) return;
  auto dots = static_cast<long long>(std::floor(Engine::Time::timeAsDouble() / perSec)) % 4;
  label->text = "Now Loading" + std::string(static_cast<size_t>(dots), '.');
}

}  // namespace Game::Menu
