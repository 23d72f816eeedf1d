#pragma once
// The lose sequence, after the hero's death: reports the defeat (not waited for), wipes to the
// lose screen, and performs the revive that the lose screen can grant for a rewarded video.

#include "engine/core/Core.h"

namespace Game {

class LoseCover;

class WalkLose : public Engine::Component {
  ENGINE_COMPONENT(WalkLose)

  /// Started by Stage::Lose.
  Engine::Routine Run();
  /// The lose screen's Continue: starts the revive unless one runs.
  void Revive();

  Engine::Handle<LoseCover> cover;  ///< the lose screen; found when it is shown
  float delay = 1;                  ///< real seconds between the report and the wipe
  float screenFade = 1;
  Engine::RoutineHandle co;  ///< the running revive

 private:
  Engine::Routine ReviveRun();
};

}  // namespace Game
