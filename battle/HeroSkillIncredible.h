#pragma once
// The invulnerability spell: `duration` seconds of game time added to the hero's invulnerability,
// with the outline tinted meanwhile.

#include "battle/HeroSkill.h"

namespace Game::MyHero {

class HeroSkillIncredible : public HeroSkill {
  ENGINE_COMPONENT(HeroSkillIncredible)

  void Act() override;

  float duration = 3;  ///< taken from the balance table when the skill fires

 private:
  Engine::Routine Run();
};

}  // namespace Game::MyHero
