#pragma once
// A crack left on the ground by a heavy landing: it waits, fades and removes itself.

#include "engine/core/Core.h"

class AlphaGroup;
namespace Engine {
class Animator;
}

class LandCrack : public Engine::Component {
  ENGINE_COMPONENT(LandCrack)

  void Start() override;

  Engine::Handle<AlphaGroup> crackAlpha;
  Engine::Handle<AlphaGroup> dustAlpha;
  Engine::Handle<Engine::Animator> animator;
  float wait = 1;     ///< seconds of game time before the fade
  float fadeout = 1;  ///< seconds of the fade

 private:
  Engine::Routine Run();
};
