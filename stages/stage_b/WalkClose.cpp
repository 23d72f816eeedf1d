/*
 * Walks the boss toward the hero in separate glides timed by the walking animation. Act checks the
 * range and starts Run, which hangs a hook on the body; the hook sets stepOpen, and Run waits for
 * that flag before each glide. Clear undoes the animator flag and the hook when the action is
 * cleared.
 */
#include "stages/stage_b/WalkClose.h"

#include <memory>

#include "battle/Hero.h"
#include "engine/render/Animator.h"
#include "foundation/FrameRoutine.h"
#include "foundation/MapSfx.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

using Engine::Vec2;

void WalkClose::Act() {
  BossAction::Act();
  if (!InRange()) {
    ActionEnd();
    return;
  }
  coAct = StartCoroutine(Run());
}

bool WalkClose::InRange() const {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h) return false;
  float d = Vec2::Distance(b->Position(), h->Position());
  // Both limits count as in range; a missing boss or hero counts as out of range.
  return distanceA <= d && d <= distanceB;
}

void WalkClose::Clear() {
  BossAction::Clear();
  stepOpen = false;
  Boss* b = boss.Get();
  if (!b) return;
  if (Engine::Animator* a = b->animator.Get()) a->SetBool("Walk", false);
  if (BossBody* body = b->body.Get()) body->onWalkOpen = nullptr;
}

Engine::Routine WalkClose::Run() {
  // The body walks only from its idle mode.
  BodyMode(0);
  if (Engine::Animator* a = boss->animator.Get()) a->SetBool("Walk", true);
  stepOpen = false;
  // The hook is stored on the body, so it captures a handle instead of `this` and does nothing
  // once the action is gone.
  Engine::Handle<WalkClose> self = this;
  if (BossBody* body = boss->body.Get())
    body->onWalkOpen = [self] {
      if (WalkClose* w = self.Get()) w->stepOpen = true;
    };
  for (int i = 0; i < step; ++i) {
    Engine::WaitWhile chained = WaitChain();
    co_yield chained;
    Engine::WaitUntil open =
        WaitAtMost("StageB.WalkClose: the walk's OnWalkOpen", [self] { return !self || self->stepOpen; });
    co_yield open;
    if (!boss || !hero) co_return;
    // The hero may have moved since the last step, so the range is tested again and the walk can
    // end before `step` steps.
    if (!InRange()) break;
    Vec2 a = boss->Position();
    // The end point is fixed as the step begins, so a hero moving meanwhile does not bend it. From
    // (0, 0) toward a hero at (3, 4), a step of 1 ends at (0.6, 0.8).
    Vec2 to = a + (hero->Position() - a).Normalized() * stepDistance;
    Engine::Handle<Boss> owner = boss;
    auto walk = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(stepLength, [owner, a, to](float t) {
      if (Boss* b = owner.Get()) b->SetPosition(Vec2::Lerp(a, to, t));
    });
    co_yield walk;
    if (!boss) co_return;
    if (MapSfx* s = boss->sfx.Get()) s->PlaySfx(boss->audioMoveStep);
    // Cleared after the glide, so a step frame that fired during it is dropped and the next step
    // waits for a new one.
    stepOpen = false;
  }
  stepOpen = false;
  if (Engine::Animator* a = boss->animator.Get()) a->SetBool("Walk", false);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd();
}

}  // namespace Game::StageB
