#pragma once
// Chain lock: ends the boss's current action and chains it for `duartion` seconds of game time;
// the boss starts its next action `bossIdle` seconds after the chain goes.

#include "battle/HeroSkill.h"

namespace Game {
class Boss;
}

namespace Game::MyHero {

class HeroSkillChain : public HeroSkill {
  ENGINE_COMPONENT(HeroSkillChain)

  void Act() override;

  float duartion = 5;  ///< taken from the balance table when the skill fires
  float bossIdle = 0.7f;

 private:
  Engine::Routine Run();
  /// The chain goes and the boss is free, idling `bossIdle` seconds before its next action.
  void Undo(bool cut) override;
  Engine::Handle<Boss> boss;                 // the chained boss
  Engine::Handle<Engine::GameObject> chain;  // the chain's picture on it
};

}  // namespace Game::MyHero
