#include "battle/HeroSkillIncredible.h"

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
  Engine::Handle<Hero> hero = Owner();
  Engine::Handle<HeroOutline> outline = hero ? hero->outline.Get() : nullptr;
  // Added to whatever invulnerability a hurt left.
  if (hero) hero->incredible += duration;
  if (outline) {
    outline->gameObject()->SetActive(true);
    outline->SetColor(outline->incredible, duration);
  }
  co_yield Engine::WaitForSeconds{duration};
  if (outline) outline->gameObject()->SetActive(false);
  isSkilling = false;
}

}  // namespace Game::MyHero
