#pragma once
// The stage-B boss's death: the death pose plays to its last frame, the boss turns to stone over
// `timeStone`, and a second later the stage is won. On a scene object of the boss that stays
// inactive until the death.

#include "engine/core/Core.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageB {

class Boss;
class BossBody;

class BossDie : public Engine::Component {
  ENGINE_COMPONENT(BossDie)

  /// Called by the boss's Dead once this object is active: the camera closes on the boss and
  /// stays there, and the sequence starts.
  void Play();

  Engine::Handle<Boss> boss;
  Engine::Handle<BossBody> body;
  Engine::Handle<Engine::SpriteRenderer> stone;  ///< the stone overlay, with a "_Progress" material
  float timeStone = 1;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageB
