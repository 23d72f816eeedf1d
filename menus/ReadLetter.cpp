/*
 * Alternates calm and gusts while enabled: after a random pause scaled by `windSec`, the
 * animator's "Sub" is 2 for 1.5 seconds, then 1 again.
 */
#include "menus/ReadLetter.h"

#include "engine/core/Random.h"
#include "engine/render/Animator.h"

namespace Game::Menu {

void ReadLetter::OnEnable() { wind_ = StartCoroutine(Wind()); }

void ReadLetter::OnDisable() { StopCoroutine(wind_); }

void ReadLetter::Show() {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Mode", 1);
}

Engine::Routine ReadLetter::Wind() {
  // Has no exit of its own; OnDisable ends it through `wind_`.
  for (;;) {
    Engine::WaitForSeconds calm{Engine::Random::value() * windSec};
    co_yield calm;
    if (Engine::Animator* a = animator.Get()) a->SetInteger("Sub", 2);
    Engine::WaitForSeconds gust{1.5f};
    co_yield gust;
    if (Engine::Animator* a = animator.Get()) a->SetInteger("Sub", 1);
  }
}

}  // namespace Game::Menu
