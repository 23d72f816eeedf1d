#pragma once
// The extra life held as the run's skill. The extra life itself is GameData::reviveSkill, spent by
// the hero's hurt; a press of the skill button only spends a charge and leaves the skill marked
// as running for the rest of the battle.

#include "battle/HeroSkill.h"

namespace Game::MyHero {

class HeroSkillRevive : public HeroSkill {
  ENGINE_COMPONENT(HeroSkillRevive)

  /// Nothing runs to cut: the mark stays for the rest of the battle.
  void Cut() override {}
};

}  // namespace Game::MyHero
