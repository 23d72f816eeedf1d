/*
 * Gives the concrete actions their shared building blocks: waits for the turn animation and the
 * chain, approach by repeated hops, and a common end. The routines yield these waits and hops in
 * sequence, and the boss may disappear during any of them, so the conditions hold handles and the
 * hop loop fetches its pointer again after each wait. ActionEnd closes the turn and returns the
 * eyes to their resting glow.
 */
#include "stages/stage_a/BossAction.h"

#include "engine/render/Animator.h"
#include "foundation/Extensions.h"
#include "stages/stage_a/BossBody.h"

namespace Game::StageA {

using Engine::Vec2;

Engine::Routine BossAction::FaceTo(Vec2 dir) {
  Engine::Routine turn = Game::BossAction<Boss>::FaceTo(dir);
  co_yield std::move(turn);
  Engine::WaitUntil turning = WaitTurn();
  co_yield turning;
}

void BossAction::ActionEnd(bool cancel) {
  // When EndTurn refuses, the eyes are left alone, so a late call from an action that is no longer
  // current cannot overwrite another action's glow.
  if (!EndTurn(cancel)) return;
  if (Boss* b = boss.Get())
    if (BossBody* body = b->body.Get()) body->Eyes(1.4f);
}

Engine::WaitUntil BossAction::WaitTurn() const {
  Engine::Handle<Boss> b = boss;
  return WaitAtMost("StageA: the turn animation's OnBodyTurn", [b] {
    Boss* x = b.Get();
    BossBody* body = x ? x->body.Get() : nullptr;
    // A lost boss or body counts as finished, so the waiting routine goes on and must check its
    // own handles.
    return !body || !body->isTurn;
  });
}

Engine::WaitWhile BossAction::WaitChain() const {
  Engine::Handle<Boss> b = boss;
  return Engine::WaitWhile{[b] { return b && b->hasChain; }};
}

Engine::Animator* BossAction::BodyAnimator() const {
  Boss* b = boss.Get();
  BossBody* body = b ? b->body.Get() : nullptr;
  return body ? body->animator.Get() : nullptr;
}

Engine::Routine BossAction::JumpTo(Vec2 stand) {
  Boss* b = boss.Get();
  if (!b) co_return;
  float d = Vec2::Distance(b->Position(), stand);
  while (d > 1) {
    if (b->hasChain) {
      Engine::WaitWhile chained = WaitChain();
      co_yield chained;
      b = boss.Get();
      if (!b) co_return;
    }
    Vec2 from = b->Position();
    d = Vec2::Distance(from, stand);
    Vec2 target = stand;
    if (d > b->jumpMax) {
      float r = Engine::Random::Range(-15.f, 15.f);
      target = from + Extensions::Rotate(stand - from, r) * b->jumpMax;
    }
    // The routine ends on the pass after the last hop, when the boss finds itself on the
    // clamped target.
    float t = b->JumpTo(target);
    // Zero means no hop was made; without this exit, a stand point outside the rectangle would
    // keep d above 1 and the loop running.
    if (t <= 0) co_return;
    co_yield Engine::WaitForSeconds{t};
    b = boss.Get();
    if (!b) co_return;
  }
}

Engine::Routine BossAction::JumpNear(Vec2 position, float far, float bias) {
  Boss* b = boss.Get();
  if (!b) return JumpTo(position);
  // The point lies on the boss's side of position. With position at x = 0, far = 3 and the boss at
  // x = 10, it is x = 3 and the boss goes there; from x = 1, position itself is nearer and is
  // chosen.
  Vec2 p = position + (b->Position() - position).Normalized() * far;
  if (bias != 0) p += Engine::Random::insideUnitCircle() * bias;
  if (Vec2::Distance(b->Position(), position) < Vec2::Distance(b->Position(), p)) return JumpTo(position);
  return JumpTo(p);
}

}  // namespace Game::StageA
