#pragma once
// Receiver of a teleport effect's animation: sets its "Play" trigger.

#include "engine/core/Core.h"

namespace Engine {
class Animator;
}

namespace Game::MyHero {

class HeroTele : public Engine::Component {
  ENGINE_COMPONENT(HeroTele)

  void Play();

  Engine::Handle<Engine::Animator> animator;
};

}  // namespace Game::MyHero
