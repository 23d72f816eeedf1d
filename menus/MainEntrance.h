#pragma once
// The title sequence each time the menu opens: the cave light rises, the hero appears, the logo
// fades in, the tutorial shows on the very first game, the title buttons slide in, then the souls
// panel and (when due) the free-souls button. A press anywhere skips to the end; at the end the
// menu is ready.

#include "engine/core/Core.h"

namespace Engine {
class ParticleSystem;
class RectTransform;
}  // namespace Engine

namespace Game {
class MainMenu;
}

namespace Game::Menu {

class HeroShow;
class TitleLogo;

class MainEntrance : public Engine::Component {
  ENGINE_COMPONENT(MainEntrance)

  /// Runs the timeline.
  void Start() override;

  /// A press on the title screen: skips to the end state (ignored once ready or while the
  /// tutorial shows).
  void Skip();

  /// Routine: the souls panel slides in, then the free-souls button when it is due.
  Engine::Routine SoulsIn();
  /// Routine: the free-souls button slides away and fades (after a grant). Safe to run on the
  /// persistent runner: it ends quietly when the menu scene goes.
  Engine::Routine SoulsOut();
  /// Routine: the tutorial on a first game, then part 3.
  Engine::Routine EntrancePart2();
  /// Routine: the title buttons, then the souls panels, and the menu is ready.
  Engine::Routine EntrancePart3();

  Engine::Handle<MainMenu> main;
  Engine::Handle<Engine::ParticleSystem> caveLight;
  Engine::Handle<HeroShow> heroShow;
  Engine::Handle<TitleLogo> titleLogo;
  Engine::Handle<Engine::RectTransform> playerSouls;  ///< the souls panel
  Engine::Handle<Engine::RectTransform> adsSouls;     ///< the free-souls button
  Engine::Handle<Engine::RectTransform> logo;
  Engine::Handle<Engine::GameObject> btnExpert;  ///< the expert run's button
  Engine::Handle<Engine::ParticleSystem> caveLight2;
  bool part2 = false;
  bool part3 = false;

 private:
  Engine::Routine Timeline();
  void SetCaveLight(float y);
  void Ready();
  bool TutorialShown() const;
};

}  // namespace Game::Menu
