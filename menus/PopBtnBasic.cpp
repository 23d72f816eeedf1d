/*
 * Switches an upgrade row between buyable and maxed and colours its price; PriceColor is static so
 * that PopBtnSkill can use the same rule.
 */
#include "menus/PopBtnBasic.h"

#include "engine/ui/Text.h"

namespace Game::Menu {

void PopBtnBasic::PriceColor(Engine::Text* price, bool enough, Engine::Color red) {
  if (price) price->color = enough ? Engine::Color::White() : red;
}

void PopBtnBasic::IsMax(bool yes) {
  if (Engine::GameObject* b = button.Get()) b->SetActive(!yes);
  if (Engine::Text* p = price.Get()) p->gameObject()->SetActive(!yes);
  if (Engine::GameObject* m = maxSign.Get()) m->SetActive(yes);
}

void PopBtnBasic::EnoughColor(bool yes) {
  enough = yes;
  PriceColor(price.Get(), yes, priceRed);
}

}  // namespace Game::Menu
