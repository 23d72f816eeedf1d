/*
 * Swaps a skill row between its max signs and its level, price and button; the duration is left
 * alone, and PopBtnBasic picks the price colour.
 */
#include "menus/PopBtnSkill.h"

#include "engine/ui/Text.h"
#include "menus/PopBtnBasic.h"

namespace Game::Menu {

void PopBtnSkill::IsMax(bool yes) {
  for (const auto& sign : {maxSign1, maxSign2})
    if (Engine::GameObject* m = sign.Get()) m->SetActive(yes);
  for (const auto& text : {level, price})
    if (Engine::Text* t = text.Get()) t->gameObject()->SetActive(!yes);
  if (Engine::GameObject* b = button.Get()) b->SetActive(!yes);
}

void PopBtnSkill::EnoughColor(bool yes) {
  enough = yes;
  PopBtnBasic::PriceColor(price.Get(), yes, priceRed);
}

}  // namespace Game::Menu
