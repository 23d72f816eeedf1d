/*
 * Strengthens the hero's blows and sets its golden body for a limited time, with the outline
 * shown. Act starts Run, which applies the effects, waits and calls Finish.
 */
#include "battle/HeroSkillAssault.h"

#include "battle/Hero.h"
#include "battle/HeroOutline.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

void HeroSkillAssault::Act() {
  // Marks the skill as running before the routine starts; Cut does nothing without that mark.
  HeroSkill::Act();
  StartCoroutine(Run());
}

Engine::Routine HeroSkillAssault::Run() {
  GameData* data = GameData::Share();
  duration = data->heroSetting.SkillAssaultAt(data->player.skillLevelAssault);
  Hero* hero = Owner();
  HeroOutline* outline = hero ? hero->outline.Get() : nullptr;
  if (hero) {
    hero->powerUp = powerUp;
    hero->goldBody = true;
  }
  if (outline) {
    outline->gameObject()->SetActive(true);
    outline->SetColor(outline->powerUp, duration);
  }
  co_yield Engine::WaitForSeconds{duration};
  Finish();
}

// Writes back the fixed values 1 and false, not those found at the start, so both kinds of ending
// are alike.
void HeroSkillAssault::Undo(bool) {
  Hero* hero = Owner();
  if (!hero) return;
  if (HeroOutline* outline = hero->outline.Get()) outline->gameObject()->SetActive(false);
  hero->powerUp = 1;
  hero->goldBody = false;
}

}  // namespace Game::MyHero
