#pragma once
// The hero of the ending's landscape: the wind catches it now and then.

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace Ending {

class Hero : public Engine::Component {
  ENGINE_COMPONENT(Hero)

 public:
  /// Counts down; at 0 fires "HasWind" and waits `animateSec` plus a random while again.
  void Update() override;

  Engine::Handle<Engine::Animator> animator;
  float windA = 0, windB = 0;
  float animateSec = 0;
  float timer = 0;
};

}  // namespace Ending
