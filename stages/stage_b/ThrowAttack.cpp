/*
 * Throws groups of nails on the boss's cue. Act starts Run, which puts the body into its throw,
 * waits for the body's waitThrow flag, then picks one target per group and clones the nails toward
 * it. The nails fly and strike by themselves; the action waits attackFreeze, not their landing.
 */
#include "stages/stage_b/ThrowAttack.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "stages/stage_b/BossBody.h"
#include "stages/stage_b/ThrowNail.h"

namespace Game::StageB {

using Engine::Vec2;

void ThrowAttack::Act() {
  BossAction::Act();
  if (count <= 0) {
    ActionEnd();
    return;
  }
  coAct = StartCoroutine(Run());
}

Engine::Routine ThrowAttack::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!boss) co_return;
  BodyMode(3);
  BodyStep(1);
  Engine::Handle<BossBody> body = boss->body;
  // Cleared before the wait, or a flag left from an earlier throw would release the nails at once.
  if (body) body->waitThrow = false;
  // The throw clip's OnThrow releases the nails.
  Engine::WaitUntil released =
      WaitAtMost("StageB.ThrowAttack: the throw's OnThrow", [body] { return !body || body->waitThrow; });
  co_yield released;
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (!boss || !hero) co_return;

  for (int g = 0; g < count; ++g) {
    Vec2 target = Target(g);
    // A spread of 0 sends the whole first group to one point.
    for (int n = 0; n < each; ++n) ThrowBomb(target, g > 0 ? near : 0);
  }
  BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd();
}

Vec2 ThrowAttack::Target(int g) const {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h) return {};
  Vec2 target = h->Position();
  if (g > 0) target += Engine::Random::insideUnitCircle() * distance;
  Vec2 from = b->Position();
  // With distance 5 and a target 8 units away, the target is pulled back along the line to 5 units
  // from the boss.
  if (Vec2::Distance(target, from) > distance) target = from + (target - from).Normalized() * distance;
  // The margin leaves room for the scatter of up to `near` that ThrowBomb adds to each nail
  // afterwards.
  if (g > 0)
    if (Game::Stage* stage = Control::Stage()) target = stage->KeepInside(target, near);
  return target;
}

void ThrowAttack::ThrowBomb(Vec2 to, float near) {
  Boss* b = boss.Get();
  if (!b) return;
  Vec2 from = b->Position();
  Engine::GameObject* copy = b->Clone("Nail", from, {1, 1, 1});
  ThrowNail* nail = copy ? copy->GetComponent<ThrowNail>() : nullptr;
  if (!nail) return;
  // Both ends must be set before the nail's Start, because Life reads them at once for its spin
  // direction.
  nail->throwStart = from;
  nail->throwFinal = to + Engine::Random::insideUnitCircle() * near;
}

}  // namespace Game::StageB
