#pragma once
// The short-lived wing shown when the extra life is used (the "Angel Wing" template).

#include "engine/core/Core.h"

class FadeElement;

namespace Game::MyHero {

class AngelWing : public Engine::Component {
  ENGINE_COMPONENT(AngelWing)

  /// After 1 s the wing fades out; its object goes 1 s later.
  void Start() override;

  Engine::Handle<FadeElement> wing;

 private:
  Engine::Routine Run();
};

}  // namespace Game::MyHero
