/*
 * Destroys the smoke's whole object when its animation raises OnFinish, the name registered in
 * Awake.
 */
#include "stages/stage_a/DashSmoke.h"

#include "engine/render/Animation.h"

namespace Game::StageA {

void DashSmoke::Awake() { Engine::AnimationEvents::Register<DashSmoke>("OnFinish", &DashSmoke::OnFinish); }

void DashSmoke::OnFinish() { Engine::Destroy(gameObject()); }

}  // namespace Game::StageA
