/*
 * Fills a row's level text and switches button and price off at the top level; need should be set
 * before Set, which writes it out.
 */
#include "menus/UpAbility.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/state/GameData.h"

namespace Game {

void UpAbility::Set(int level) {
  // The inner max keeps the bounds in order if max is below 1.
  current = std::clamp(level, 1, std::max(1, max));
  if (Engine::Text* text = point.Get()) text->text = "x " + std::to_string(current);
  ReachMax(level >= max);
}

void UpAbility::ReachMax(bool yes) {
  if (Engine::Button* b = btn.Get()) {
    b->gameObject()->SetActive(!yes);
    if (auto* caption = b->GetComponentInChildren<Engine::Text>(true)) caption->text = yes ? "MAX" : "Level Up";
  }
  if (Engine::Text* s = souls.Get()) {
    s->gameObject()->SetActive(!yes);
    s->text = "Souls: " + std::to_string(need);
  }
}

bool UpAbility::CouldUpgrade() const { return current < max && GameData::Share()->player.soul >= need; }

}  // namespace Game
