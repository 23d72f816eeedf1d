/*
 * Moves the boss into position, then hands the attack over to a spawned pattern. Act draws between
 * RunA, which jumps to the corner picked by ThinkPlace, and RunB, which goes to a random spot near
 * the origin. Once a pattern is made, it calls Wow, then Bark, and later ends the action itself.
 * The routines call ActionEnd only when no pattern came out.
 */
#include "stages/stage_a/FireballAttack.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Spawn.h"
#include "battle/StageCamera.h"
#include "engine/render/ParticleSystem.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/FireballModeA.h"
#include "stages/stage_a/FireballModeB.h"

namespace Game::StageA {

using Engine::Vec2;
using P = RoleAction::Placement;

void FireballAttack::Act() {
  BossAction::Act();
  if (Engine::Random::value() < chanceB) coAct = StartCoroutine(RunB());
  else coAct = StartCoroutine(RunA());
}

// The breath's object must be active before Play, since Bark switches it off at the end of each
// hold.
void FireballAttack::Wow() {
  Boss* b = boss.Get();
  if (BossBody* body = b ? b->body.Get() : nullptr) body->Trigger("Hold Fire");
  if (Engine::ParticleSystem* p = breathe.Get()) {
    p->gameObject()->SetActive(true);
    p->Play(true);
  }
  if (b) Control::Play(b->sfxHoldCall);
}

void FireballAttack::Bark() {
  Boss* b = boss.Get();
  if (BossBody* body = b ? b->body.Get() : nullptr) body->Trigger("Bark");
  // The breath shows only while the fire is held.
  if (Engine::ParticleSystem* p = breathe.Get()) p->gameObject()->SetActive(false);
}

P FireballAttack::ThinkPlace() const {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  return ThinkPlace(b ? b->Position() : Vec2::Zero(), h ? h->Position() : Vec2::Zero());
}

// Each case of the first switch returns, so the part after it runs only when boss and hero share a
// quadrant. Example: in TopRight, with the boss 3 right of and 4 below the hero, n is (0.6, -0.8);
// left and top are both false, which gives BottomRight.
P FireballAttack::ThinkPlace(Vec2 boss, Vec2 hero) {
  P qb = Where(boss);
  P qh = Where(hero);
  if (qb != qh) {
    // The corner diagonally opposite the hero's quadrant.
    switch (qh) {
      case P::TopLeft: return P::BottomRight;
      case P::TopRight: return P::BottomLeft;
      case P::BottomLeft: return P::TopRight;
      case P::BottomRight: return P::TopLeft;
    }
  }
  // Same quadrant: the corner on the side away from the hero; a zero component leans inward.
  Vec2 n = (boss - hero).Normalized();
  // The choice of < or <= settles a zero component: in TopRight, with the boss straight above the
  // hero, n.x is 0, so left is true and the result is TopLeft.
  bool left = false, top = false;
  switch (qb) {
    case P::TopLeft: left = n.x < 0; top = n.y > 0; break;
    case P::TopRight: left = n.x <= 0; top = n.y > 0; break;
    case P::BottomLeft: left = n.x < 0; top = n.y >= 0; break;
    case P::BottomRight: left = n.x <= 0; top = n.y >= 0; break;
  }
  if (top) return left ? P::TopLeft : P::TopRight;
  return left ? P::BottomLeft : P::BottomRight;
}

Engine::GameObject* FireballAttack::Spawn(Engine::GameObject* prefab) {
  Boss* b = boss.Get();
  Engine::Vec3 at = b ? b->transform()->position() : transform()->position();
  // The qualified name is needed because this member hides the free function Spawn.
  return Game::Spawn(prefab, Effects(), at, {1, 1, 1}, "a fireball pattern");
}

Engine::Routine FireballAttack::RunA() {
  // The boss may go away during a wait, so the handle is tested again after each co_yield before
  // it is used.
  Engine::Handle<Boss> self = boss;
  if (!self) co_return;
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  P place = ThinkPlace();
  bool right = place == P::TopRight || place == P::BottomRight;
  bool top = place == P::TopLeft || place == P::TopRight;
  Vec2 stand{right ? self->limitBR.x : self->limitTL.x, top ? self->limitTL.y : self->limitBR.y};
  if (right) self->FaceRight();
  else self->FaceLeft();

  Engine::Routine jump = JumpTo(stand);
  co_yield std::move(jump);
  if (!self) co_return;
  // Face back into the arena before breathing.
  if (right) self->FaceLeft();
  else self->FaceRight();
  Engine::WaitUntil turning = WaitTurn();
  co_yield turning;
  if (!self) co_return;

  // The pattern's Start reads place to choose its offset and mirroring, so it has to be set here,
  // before Start runs.
  if (FireballModeA* mode = RunMode<FireballModeA>(modeA.Get())) {
    mode->place = place;
  } else {
    ActionEnd(false);  // without its pattern the action would never end
  }
}

Engine::Routine FireballAttack::RunB() {
  Engine::Handle<Boss> self = boss;
  if (!self) co_return;
  // A point within 3 units of the origin. If the boss is already within 1 unit of it, the turn and
  // jump are skipped and the pattern starts at once.
  Vec2 stand = Engine::Random::insideUnitCircle() * 3;
  if (Vec2::Distance(self->Position(), stand) > 1) {
    Engine::Routine face = FaceTo((stand - self->Position()).Normalized());
    co_yield std::move(face);
    if (!self) co_return;
    Engine::Routine jump = JumpTo(stand);
    co_yield std::move(jump);
    if (!self) co_return;
  }
  if (!RunMode<FireballModeB>(modeB.Get())) ActionEnd(false);
}

}  // namespace Game::StageA
