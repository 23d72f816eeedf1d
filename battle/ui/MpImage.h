#pragma once
// One mana pip of the HUD. It remembers whether it is lit (`show`), so going out twice or
// coming back twice fades only once.

#include "engine/core/GameObject.h"

namespace Engine {
class Image;
}

namespace Game::UI {

class MpImage : public Engine::Component {
  ENGINE_COMPONENT(MpImage)

  /// Only while lit: fades out over fadeTime seconds of game time and is no longer lit.
  void Lost();
  /// Only while out: fades in over fadeTime seconds of game time (an unlit pip is lit first).
  void Revive();
  /// The fade alpha now.
  float Alpha() const;

  float fadeTime = 0.5f;
  Engine::Handle<Engine::Image> image;
  bool show = true;  ///< the pip is lit

 private:
  Engine::RoutineHandle coFade;
};

}  // namespace Game::UI
