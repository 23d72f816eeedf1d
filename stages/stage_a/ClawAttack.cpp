/*
 * Runs the claw attack as one coroutine: turn to the hero, hop closer if needed, leap and rest.
 * The hit is not timed here: the claw pose fires OnClawHit, which BossBody relays to ClawHit. One
 * factor, timeMultiple, sets the leap, the pose speed and the rest, so they stay in step.
 */
#include "stages/stage_a/ClawAttack.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "services/state/GameData.h"
#include "stages/stage_a/BossBody.h"

namespace Game::StageA {

using Engine::Vec2;

void ClawAttack::Act() {
  BossAction::Act();
  GameData* data = GameData::Share();
  // Used both as the leap's length in seconds and as a factor on the rest; without game data the
  // normal 1 applies.
  timeMultiple = data && data->ExpertMode ? 0.5f : 1;
  coAct = StartCoroutine(Run());
}

bool ClawAttack::Check() {
  if (!BossAction::Check()) return false;
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  return b && h && Vec2::Distance(h->Position(), b->Position()) < maxDistance;
}

Engine::Routine ClawAttack::Run() {
  float dur = timeMultiple;
  Engine::Handle<Boss> self = boss;
  Engine::Handle<MyHero::Hero> target = hero;
  if (!self || !target) {
    // The action must be ended even when it cannot begin, or it would remain the boss's current
    // one.
    ActionEnd(false);
    co_return;
  }
  self->FaceToHero();
  Engine::WaitUntil turning = WaitTurn();
  co_yield turning;
  if (!self || !target) co_return;

  float dis = Vec2::Distance(self->Position(), target->Position());
  bool near = dis <= rushDistance;
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!self || !target) co_return;

  if (!near) {
    // With the default rushDistance of 3 the offset is 0, so the boss aims at the hero's position,
    // scattered by up to 1.
    Engine::Routine approach = JumpNear(target->Position(), rushDistance - 3, 1);
    co_yield std::move(approach);
    if (!self || !target) co_return;
    dis = Vec2::Distance(self->Position(), target->Position());
  }

  // Out of reach (a hero outside the boss's rectangle): only the rest.
  if (dis < rushDistance) {
    self->FaceToHero();
    Engine::WaitUntil turningAgain = WaitTurn();
    co_yield turningAgain;
    Engine::WaitWhile chainedAgain = WaitChain();
    co_yield chainedAgain;
    if (!self || !target) co_return;

    // The leap and the claw pose, played at the leap's speed; the pose's OnClawHit strikes.
    BossBody* body = self->body.Get();
    if (body) {
      body->Jump(highJump, dur, 0);
      body->Trigger("Claw");
    }
    // The slide and the arc take the same time, so the boss lands as it arrives. The target is the
    // hero's position now; a hero who moves on during the leap is not followed.
    self->MoveTo(target->Position(), dur);
    // In expert mode dur is 0.5 and the pose plays at double speed, which also brings its hit
    // frame forward.
    if (Engine::Animator* a = BodyAnimator()) a->speed = 1 / dur;
    co_yield Engine::WaitForSeconds{dur};
    if (Engine::Animator* a = BodyAnimator()) a->speed = 1;
  }
  // Taken after a skipped claw too, so a failed approach also costs the boss its rest.
  co_yield Engine::WaitForSeconds{attackFreeze * timeMultiple};
  ActionEnd(false);
}

void ClawAttack::ClawHit() {
  Engine::Collider2D* area = attackArea.Get();
  if (!area) return;
  // The collider is on just for this one test, so a single pose cannot strike again through it
  // later.
  area->SetEnabled(true);
  MyHero::Hero* h = hero.Get();
  Boss* b = boss.Get();
  if (b) Strike(h, b, area, 0, Away(h, b->Position()), 0.4f);
  area->SetEnabled(false);
}

}  // namespace Game::StageA
