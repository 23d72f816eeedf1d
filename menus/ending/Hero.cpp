/*
 * Triggers the wind animation whenever a countdown runs out; with `timer` left at 0, the first
 * Update fires at once.
 */
#include "menus/ending/Hero.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Ending {

void Hero::Update() {
  timer -= Engine::Time::deltaTime();
  if (timer > 0) return;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("HasWind");
  timer = animateSec + Engine::Random::Range(windA, windB);
}

}  // namespace Ending
