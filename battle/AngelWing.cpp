/*
 * Runs one coroutine from Start to the object's destruction, which is scheduled even if the wing
 * handle is empty.
 */
#include "battle/AngelWing.h"

#include "battle/FadeElement.h"

namespace Game::MyHero {

void AngelWing::Start() { StartCoroutine(Run()); }

Engine::Routine AngelWing::Run() {
  co_yield Engine::WaitForSeconds{1};
  if (FadeElement* w = wing.Get()) w->FadeOut();
  Engine::Destroy(gameObject(), 1);
}

}  // namespace Game::MyHero
