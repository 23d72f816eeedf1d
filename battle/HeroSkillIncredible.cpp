/*
 * Lengthens the hero's invulnerability and tints the outline for the same time. Run adds the
 * seconds and notes the end time, which Undo needs to work out the unused part when the spell is
 * cut.
 */
#include "battle/HeroSkillIncredible.h"

#include <algorithm>

#include "battle/Hero.h"
#include "battle/HeroOutline.h"
#include "services/state/GameData.h"

namespace Game::MyHero {

void HeroSkillIncredible::Act() {
  HeroSkill::Act();
  StartCoroutine(Run());
}

Engine::Routine HeroSkillIncredible::Run() {
  GameData* data = GameData::Share();
  duration = data->heroSetting.SkillIncredibleAt(data->player.skillLevelIncredible);
  Hero* hero = Owner();
  HeroOutline* outline = hero ? hero->outline.Get() : nullptr;
  // Added to whatever invulnerability a hurt left.
  if (hero) hero->incredible += duration;
  until = Engine::Time::time() + duration;
  if (outline) {
    outline->gameObject()->SetActive(true);
    outline->SetColor(outline->incredible, duration);
  }
  co_yield Engine::WaitForSeconds{duration};
  Finish();
}

// A spell of 3 seconds cut after 1 takes 2 back from the hero's counter, which never drops below
// 0. At the spell's own end the counter is left alone, so seconds from other sources stay.
void HeroSkillIncredible::Undo(bool cut) {
  Hero* hero = Owner();
  if (!hero) return;
  // Cut short, the spell's own seconds that are left go with it.
  if (cut) hero->incredible = std::max(0.f, hero->incredible - std::max(0.f, until - Engine::Time::time()));
  if (HeroOutline* outline = hero->outline.Get()) outline->gameObject()->SetActive(false);
}

}  // namespace Game::MyHero
