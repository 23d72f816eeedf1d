/*
 * Update keeps the sorting order in step with the hero's facing, while the animation reaches
 * OnFlameStart through the event name registered in Awake. FlameDead and Revive are opposites that
 * meet in SetSmoke: one raises the smoke factor step by step, the other puts it back to 0 and
 * restores the group's alpha.
 */
#include "battle/HeadFlame.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::MyHero {

void HeadFlame::Awake() {
  Engine::AnimationEvents::Register<HeadFlame>("OnFlameStart", &HeadFlame::OnFlameStart);
}

void HeadFlame::Update() {
  Engine::SortingGroup* group = sorting.Get();
  if (!group) return;
  Hero* hero = Control::Hero();
  // Looking up, the hero's head hides the flame.
  group->sortingOrder = hero && hero->face == Role::FaceTo::Back ? -1 : 0;
}

void HeadFlame::OnFlameStart() {
  bool first = Engine::Random::Range(0, 2) == 0;
  if (Engine::SpriteRenderer* a = flameA.Get()) a->gameObject()->SetActive(first);
  if (Engine::SpriteRenderer* b = flameB.Get()) b->gameObject()->SetActive(!first);
  if (Engine::Animator* anim = animator.Get()) anim->speed = Engine::Random::Range(0.8f, 1.2f);
}

Engine::Routine HeadFlame::FlameDead() {
  Engine::Handle<HeadFlame> self = this;
  auto smoke = std::make_shared<FrameRoutine>(0.35f, [self](float t) {
    if (self) self->SetSmoke(t);
  });
  co_yield smoke;
  co_yield Engine::WaitForSeconds{0.75f};
  // The flame may have been destroyed during the waits, so the handle is checked before the group
  // is read. The fade starts about 1.1 s after the call.
  if (!self) co_return;
  if (AlphaGroup* group = self->alpha.Get()) group->FadeOut(1);
}

void HeadFlame::SetSmoke(float multiple) {
  // A new factor shows only once applied: re-apply the group's value at once.
  float value = alpha ? alpha->alpha : 1;
  for (AlphaObject* smoke : {smokeA.Get(), smokeB.Get()}) {
    if (!smoke) continue;
    smoke->multiple = multiple;
    smoke->Set(value);
  }
}

void HeadFlame::Revive() {
  // This holds only until the next Update, which sets the order from the hero's facing again.
  if (Engine::SortingGroup* group = sorting.Get()) group->sortingOrder = 0;
  SetSmoke(0);
  if (AlphaGroup* group = alpha.Get()) group->FadeTo(1, 1, 0);
}

}  // namespace Game::MyHero
