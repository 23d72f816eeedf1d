#include "battle/BodyHalf.h"

#include "foundation/AlphaGroup.h"

namespace Game::MyHero {

void BodyHalf::OnEnable() { timer = 0; }

void BodyHalf::OnDisable() { Solid(); }

void BodyHalf::Solid() {
  // A zero-length fade stops a running one and sets the value at once.
  if (AlphaGroup* group = alpha.Get()) group->FadeTo(1, 1, 0);
}

void BodyHalf::Update() {
  timer += Engine::Time::deltaTime();
  int k = Engine::Mathf::RoundToInt(timer / swap);
  if (static_cast<float>(k) > times) {
    Solid();
    SetEnabled(false);
    return;
  }
  AlphaGroup* group = alpha.Get();
  if (group && !group->IsFading()) group->Set(k % 2 == 1 ? b : a);
}

}  // namespace Game::MyHero
