#pragma once
// The title logo: its fade, the title buttons sliding in one after another, and the pulse of the
// logo's glow.

#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Curve.h"
#include "engine/render/Material.h"

class AlphaGroup;

namespace Game::Menu {

class TitleButton;

class TitleLogo : public Engine::Component {
  ENGINE_COMPONENT(TitleLogo)

  /// The glow gets a material of its own; every title button starts faded out.
  void Awake() override;
  /// The glow's "_Power" follows the pulse curve while `shouldGrow`.
  void Update() override;

  /// Routine: starts the logo's fade and ends at 0.8 of it.
  Engine::Routine LogoIn();
  /// Routine: slides in each active button, 0.1 s apart, then waits 0.8 s.
  Engine::Routine ButtonsIn();
  Engine::Routine TransOut();
  /// Stops the fade and the slides that run on the logo and shows the logo fully.
  void Skip();
  /// Every button in its place.
  void Skip2();

  Engine::Handle<AlphaGroup> logo;
  Engine::MaterialPtr matDisslove;  ///< configuration
  Engine::MaterialPtr matGrow;      ///< the glow's material
  float delay = 3;                  ///< configuration
  float fadeTime = 1;
  bool shouldGrow = false;
  float growSec = 1;  ///< period of the pulse
  Engine::AnimationCurve growCurve;
  float growTimer = 0;  ///< phase origin of the pulse
  std::vector<Engine::Handle<TitleButton>> buttons;  ///< in slide-in order
};

}  // namespace Game::Menu
