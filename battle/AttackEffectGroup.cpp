/*
 * Copies an effect template, randomises its placement, then activates it and hands its animation
 * to the shared animator.
 */
#include "battle/AttackEffectGroup.h"

#include "battle/AttackEffect.h"
#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"

using Engine::Random;
using Engine::Vec2;

AttackEffect* AttackEffectGroup::Clone(Vec2 pos) {
  AttackEffect* original = effect.Get();
  if (!original) {
    Engine::Debug::LogWarning("AttackEffectGroup: no effect template on " + name());
    return nullptr;
  }
  AttackEffect* copy = Engine::Instantiate(original, display.Get());
  if (!copy) return nullptr;
  Engine::GameObject* go = copy->gameObject();
  // The circle point and the factor multiply, so the shift never exceeds offset: point (0.5, 0)
  // with factor -2 lands 1 unit to the left.
  Vec2 at = pos + Random::insideUnitCircle() * Random::Range(-offset, offset);
  go->transform()->SetPosition({at.x, at.y, 0});
  float scale = Random::Range(scaleA, scaleB);
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalRotation(static_cast<float>(Random::Range(0, 360)));
  go->SetActive(true);
  if (FrameAnimator* animator = frameAnimator.Get()) animator->Add(copy->animate.Get());
  return copy;
}
