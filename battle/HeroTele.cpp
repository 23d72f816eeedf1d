/*
 * Fires the animator's trigger, or does nothing when there is no animator.
 */
#include "battle/HeroTele.h"

#include "engine/render/Animator.h"

namespace Game::MyHero {

void HeroTele::Play() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Play");
}

}  // namespace Game::MyHero
