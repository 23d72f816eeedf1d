#pragma once
// One hit-point pip of the HUD. HeroHp lights and unlights it; this fades it out when a hit
// point is lost and back in when one is healed.

#include "engine/core/GameObject.h"

namespace Engine {
class Image;
}

namespace Game::UI {

class HpImage : public Engine::Component {
  ENGINE_COMPONENT(HpImage)

  /// Fades the pip out over fadeTime seconds of game time.
  void Lost();
  /// Fades the pip in over fadeTime seconds of game time (an unlit pip is lit first).
  void Revive();
  /// The fade alpha at once, whatever the time scale; stops a running fade.
  void SetAlpha(float alpha);
  /// The fade alpha now.
  float Alpha() const;

  float fadeTime = 0.5f;
  Engine::Handle<Engine::Image> image;

 private:
  Engine::RoutineHandle coFade;
};

}  // namespace Game::UI
