#pragma once
// Bullet time: the world runs at `timeScale` for `duartion` real seconds while the hero keeps its
// normal speed, and the floor turns grey. The scale goes through the battle's time-scale owner,
// so a hit-stop or the pause during the skill cannot undo it and it cannot undo them.

#include "battle/HeroSkill.h"

namespace Game::MyHero {

class HeroSkillSlow : public HeroSkill {
  ENGINE_COMPONENT(HeroSkillSlow)

  void Act() override;

  float timeScale = 0.5f;
  float duartion = 3;  ///< real seconds; taken from the balance table when the skill fires

 private:
  Engine::Routine Run();
  /// The world's speed, the hero's pace and the floor's colour come back.
  void Undo(bool cut) override;
  bool slowing = false;
};

}  // namespace Game::MyHero
