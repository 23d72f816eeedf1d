#pragma once
// The darkened arena of attack G: the black overlay, and the parent of the slashes with the two
// shared animations of their indicators and strikes.

#include "engine/core/Core.h"

class FrameAnimator;
namespace Engine {
class SpriteRenderer;
}

namespace Game::StageE {

class SlashEffect;

class SlashWorld : public Engine::Component {
  ENGINE_COMPONENT(SlashWorld)

  /// Puts the slash's indicator and strike on the shared animations.
  void Add(SlashEffect* effect);
  /// The overlay to black over 0.3 s, from where it stands (clear at first); does not wait.
  void BlackFadeIn();
  /// The overlay back to clear over 0.3 s, from where it stands; does not wait.
  void BlackFadeOut();
  /// The overlay's alpha now (0 without one).
  float BlackAlpha() const;

  Engine::Handle<FrameAnimator> indicator, slash;
  Engine::Handle<Engine::SpriteRenderer> black;

 private:
  void BlackFade(float to);
  Engine::RoutineHandle coBlack;
};

}  // namespace Game::StageE
