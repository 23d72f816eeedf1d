#pragma once
// The power strike: for `duration` seconds of game time the hero's blows deal `powerUp` times
// their damage and hurts do not stun (the golden body).

#include "battle/HeroSkill.h"

namespace Game::MyHero {

class HeroSkillAssault : public HeroSkill {
  ENGINE_COMPONENT(HeroSkillAssault)

  void Act() override;

  float powerUp = 1.5f;
  float duration = 3;  ///< taken from the balance table when the skill fires

 private:
  Engine::Routine Run();
  /// The outline goes, the blows and hurts are as before.
  void Undo(bool cut) override;
};

}  // namespace Game::MyHero
