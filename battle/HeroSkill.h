#pragma once
// The base of the hero's skill components. The walk-in adds the one the run chose; the hub's
// skill button fires it with Act once the HUD widget has spent a charge. (The enumeration
// Game::HeroSkill numbers the skills; this component shares its short name.)

#include "engine/core/Core.h"

namespace Game {
class UiSkill;
}

namespace Game::MyHero {

class Hero;

class HeroSkill : public Engine::Component {
  ENGINE_COMPONENT(HeroSkill)

  /// The skill runs from now on and one charge is shown as spent. Subclasses call it first,
  /// then start their routine.
  virtual void Act();

  Engine::Handle<::Game::UiSkill> ui;  ///< the HUD's skill widget
  bool isSkilling = false;             ///< the skill runs; the widget refuses a new use meanwhile
  int Count = 0;                       ///< charges shown to the skill

 protected:
  /// The hero this skill belongs to: the hub's hero, else the one on this object.
  Hero* Owner() const;
};

}  // namespace Game::MyHero
