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
  /// The outline goes; cut short, so does what is left of the spell's invulnerability.
  void Undo(bool cut) override;
  float until = 0;  // game time at which the spell ends
};

}  // namespace Game::MyHero
