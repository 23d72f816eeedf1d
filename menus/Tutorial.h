#pragma once
// A full-screen black mask that fades away or back.

#include "engine/core/Core.h"

namespace Engine {
class Image;
}

namespace Game::Menu {

class Tutorial : public Engine::Component {
  ENGINE_COMPONENT(Tutorial)

  /// Routine: the object shows and the mask fades from black to clear over 0.35 s.
  Engine::Routine Show();
  /// Routine: the mask darkens to black over 0.35 s, then the object hides.
  Engine::Routine Hide();

  Engine::Handle<Engine::Image> mask;
};

}  // namespace Game::Menu
