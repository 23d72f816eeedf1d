#include "battle/HeroSkill.h"

#include "battle/Control.h"
#include "battle/Hero.h"

namespace Game::MyHero {

void HeroSkill::Act() {
  isSkilling = true;
  Count -= 1;
}

Hero* HeroSkill::Owner() const {
  if (Hero* own = GetComponent<Hero>()) return own;
  return Control::Hero();
}

}  // namespace Game::MyHero
