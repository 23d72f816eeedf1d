#pragma once
// The stage-E boss's death: its death poses, the glow and the enraged particles dying out, the
// ground shadow fading, and the stage's win 8.35 s after the killing blow. The camera is left as
// it is.

#include "engine/core/Core.h"

namespace Game::StageE {

class Boss;

class BossDie : public Engine::Component {
  ENGINE_COMPONENT(BossDie)

  /// The death sequence; the boss's Dead starts it as a routine of the boss.
  Engine::Routine Run();

  Engine::Handle<Boss> boss;
};

}  // namespace Game::StageE
