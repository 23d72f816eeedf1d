#pragma once
// The hero's blink after a hurt: the hero enables it at every hurt; it alternates the hero's
// alpha between `a` and `b` every `swap` seconds and ends solid after `times` swaps.

#include "engine/core/Core.h"

class AlphaGroup;

namespace Game::MyHero {

class BodyHalf : public Engine::Component {
  ENGINE_COMPONENT(BodyHalf)

  void OnEnable() override;
  /// Solid again.
  void OnDisable() override;
  void Update() override;

  Engine::Handle<AlphaGroup> alpha;
  float a = 0.4f;
  float b = 0.6f;
  float swap = 0.5f;  ///< seconds of game time per alpha step
  float times = 4;    ///< steps before the blink ends
  float timer = 0;

 private:
  /// Fully visible, stopping a fade that may be running on the group.
  void Solid();
};

}  // namespace Game::MyHero
