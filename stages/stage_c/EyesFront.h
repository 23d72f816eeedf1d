#pragma once
// Marks the cat's front eyes; holds their look, which the walk-in switches on.

#include "engine/core/Core.h"

namespace Game::StageC {

class LookHero;

class EyesFront : public Engine::Component {
  ENGINE_COMPONENT(EyesFront)

  Engine::Handle<LookHero> eyeballs;
};

}  // namespace Game::StageC
