/*
 * Turns the animation event "OnBeam" into a flag on the bound AttackD; without one the event does
 * nothing.
 */
#include "stages/stage_c/CatEvent.h"

#include "engine/render/Animation.h"
#include "stages/stage_c/AttackD.h"

namespace Game::StageC {

void CatEvent::Awake() { Engine::AnimationEvents::Register<CatEvent>("OnBeam", &CatEvent::OnBeam); }

void CatEvent::OnBeam() {
  if (AttackD* d = attackD.Get()) d->beamEyes = true;
}

}  // namespace Game::StageC
