/*
 * Keeps a skill's running state: Act sets it, and Finish or Cut takes the effects back and clears
 * it.
 */
#include "battle/HeroSkill.h"

#include "battle/Control.h"
#include "battle/Hero.h"

namespace Game::MyHero {

void HeroSkill::Act() {
  isSkilling = true;
  Count -= 1;
}

void HeroSkill::Cut() {
  if (!isSkilling) return;
  // The routine stops first, so it cannot go on to call Finish after the undo.
  StopAllCoroutines();
  Undo(true);
  isSkilling = false;
}

void HeroSkill::OnDisable() { Cut(); }

void HeroSkill::Finish() {
  Undo(false);
  isSkilling = false;
}

// The hero on this object comes first; the hub's is the fallback.
Hero* HeroSkill::Owner() const {
  if (Hero* own = GetComponent<Hero>()) return own;
  return Control::Hero();
}

}  // namespace Game::MyHero
