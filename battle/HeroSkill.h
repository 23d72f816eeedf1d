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
  /// Ends a running skill before its time and undoes all it did, so that nothing of it outlives
  /// the stretch of play it was fired in (the hero's fall, the battle's end); afterwards the
  /// skill may be fired again. Nothing while the skill does not run.
  virtual void Cut();
  /// The hero's object going inactive or away ends the skill's routine: it is cut.
  void OnDisable() override;

  Engine::Handle<::Game::UiSkill> ui;  ///< the HUD's skill widget
  bool isSkilling = false;             ///< the skill runs; the widget refuses a new use meanwhile
  int Count = 0;                       ///< charges shown to the skill

 protected:
  /// The hero this skill belongs to: the hub's hero, else the one on this object.
  Hero* Owner() const;
  /// Takes back what the running skill did: at its own end (`cut` false) or cut short.
  virtual void Undo(bool cut) { (void)cut; }
  /// The routine's own end: the skill's effects go and it may be fired again.
  void Finish();
};

}  // namespace Game::MyHero
