/*
 * Adds to the base row a text with the current and next value from the kind's table.
 */
#include "menus/UpSkillKinds.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"

namespace Game {

void UpSkillTable::SetLevel(int lv) {
  UpSkill::SetLevel(lv);
  Engine::Text* text = duration.Get();
  if (!text) return;
  const auto& table = Table();
  const std::string unit = InHp() ? "HP" : "sec";
  // Level 5 has no next value, so the last one stands alone.
  if (lv > 4) {
    text->text = std::to_string(table[4]) + unit;
    return;
  }
  const int shown = std::clamp(lv, 1, 4);
  // Level 2 with 3, 4, 5, 6, 7 reads indexes 1 and 2: 4sec, then 5sec.
  text->text = std::to_string(table[static_cast<size_t>(shown - 1)]) + unit + " => <color=lime>" +
               std::to_string(table[static_cast<size_t>(shown)]) + (InHp() ? "HP " : "sec") + "</color>";
}

}  // namespace Game
