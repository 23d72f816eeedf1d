/*
 * Turns off the hub's two post-processing effects after the core start, skipping whichever is
 * absent.
 */
#include "stages/stage_e/Stage.h"

#include "battle/Control.h"
#include "engine/render/PostProcess.h"

namespace Game::StageE {

void Stage::Start() {
  Game::Stage::Start();
  Control* hub = Control::Share();
  if (!hub) return;
  if (Engine::PostProcessBehaviour* pp = hub->ppFloor.Get()) pp->SetEnabled(false);
  if (Engine::PostProcessBehaviour* pp = hub->ppRoles.Get()) pp->SetEnabled(false);
}

}  // namespace Game::StageE
