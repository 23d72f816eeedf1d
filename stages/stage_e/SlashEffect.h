#pragma once
// One slash of attack G: an indicator where it will strike, the strike `delay` seconds after the
// slash was made, a hit at the strike's first frame, then it goes.

#include "engine/core/Core.h"

class FrameAnimate;
namespace Engine {
class Collider2D;
}

namespace Game::StageE {

class AttackG;

class SlashEffect : public Engine::Component {
  ENGINE_COMPONENT(SlashEffect)

  /// Starts the slash.
  void Start() override;

  Engine::Handle<AttackG> attackG;
  Engine::Handle<FrameAnimate> indicator, slash;
  float delay = 1;  ///< seconds from creation to the strike
  Engine::Handle<Engine::Collider2D> box;  ///< live only at the strike

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
