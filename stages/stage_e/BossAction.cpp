/*
 * Shared steps for the boss's attack sequences: posing the body through the animator's integers,
 * choosing a spot beside the hero, rushing there, and closing with a pause. Mode and Step select
 * the pose, while the bool Moving marks a rush. MoveTo and CommonEnd are coroutines for a longer
 * sequence to yield. CommonEnd finishes through ActionEnd, and End and Clear drop hideFromAttack
 * as well, so the boss does not stay hidden when an action stops by another path.
 */
#include "stages/stage_e/BossAction.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "foundation/FrameRoutine.h"
#include "services/state/GameData.h"

namespace Game::StageE {

using Engine::Vec2;

void BossAction::Act() {
  Game::BossAction<Boss>::Act();
  GameData* data = GameData::Share();
  // Without game data the factor is 1. In an expert run an attackFreeze of 2 makes CommonEnd pause
  // for 1 s.
  timeMultiple = data && data->ExpertMode ? 0.5f : 1;
}

void BossAction::init() { Game::BossAction<Boss>::init(); }

void BossAction::ActionEnd(bool cancel) {
  BodyMode(0);
  EndTurn(cancel);
  if (Boss* b = boss.Get()) b->hideFromAttack = false;
}

void BossAction::End() {
  Game::BossAction<Boss>::End();
  if (Boss* b = boss.Get()) b->hideFromAttack = false;
}

void BossAction::Clear() {
  if (Engine::Animator* a = BodyAnimator()) a->SetBool("Moving", false);
  if (Boss* b = boss.Get()) b->hideFromAttack = false;
}

Engine::Animator* BossAction::BodyAnimator() const {
  Boss* b = boss.Get();
  return b ? b->animator.Get() : nullptr;
}

void BossAction::BodyMode(int mode) {
  if (Engine::Animator* a = BodyAnimator()) a->SetInteger("Mode", mode);
  // Without this reset the new mode would begin with the step number left by the previous one.
  BodyStep(0);
}

void BossAction::BodyStep(int step) {
  if (Engine::Animator* a = BodyAnimator()) a->SetInteger("Step", step);
}

void BossAction::FaceHero() {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h) return;
  if (h->Position().x <= b->Position().x) b->FaceLeft();
  else b->FaceRight();
}

bool BossAction::HasFloor(Engine::Vec3 p) {
  static const int mask = Engine::LayerMask::GetMask({"Floor"});
  // A zero direction keeps the ray on its origin, so the distance of 10 adds no reach. The z of
  // the point is ignored.
  return static_cast<bool>(Engine::Physics2D::Raycast(Vec2{p.x, p.y}, Vec2::Zero(), 10, mask));
}

Vec2 BossAction::NearHero(bool mostNear) {
  MyHero::Hero* h = hero.Get();
  Boss* b = boss.Get();
  // With no hero the boss's own position comes back, so a rush to it covers no distance.
  if (!h || !b) return b ? b->Position() : Vec2::Zero();
  Vec2 at = h->Position();
  Vec2 l = at + Vec2{-1.3f, 0};
  Vec2 r = at + Vec2{1.3f, 0};
  bool hasL = HasFloor({l.x, l.y, 0});
  bool hasR = HasFloor({r.x, r.y, 0});
  if (hasL && hasR) {
    // With the hero at x 0 and the boss at x 3 on the same height, l is 4.3 away and r is 1.7
    // away, so r is chosen.
    if (mostNear) return Vec2::Distance(b->Position(), l) < Vec2::Distance(b->Position(), r) ? l : r;
    return Engine::Random::value() < 0.5f ? l : r;
  }
  if (hasL) return l;
  if (hasR) return r;
  return at;
}

bool BossAction::Chained() const {
  Boss* b = boss.Get();
  return b && b->hasChain;
}

namespace {
/// Holds while the boss is chain-locked.
class ChainWait : public Engine::CustomYieldInstruction {
 public:
  explicit ChainWait(Engine::Handle<Boss> boss) : boss(boss) {}
  // A destroyed boss also ends the wait, so a sequence cannot hang on it.
  bool KeepWaiting() override { return boss && boss->hasChain; }
  Engine::Handle<Boss> boss;
};
}  // namespace

const Engine::WaitPtr& BossAction::WaitChain() {
  // One instance can serve every wait because it stores only the handle and reads the lock anew
  // each time it is asked.
  if (!chainWait) chainWait = std::make_shared<ChainWait>(boss);
  return chainWait;
}

Engine::Routine BossAction::MoveTo(Vec2 pos) {
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  if (Chained()) co_yield WaitChain();
  // The boss may be destroyed during a wait, so the handle is tested after each one before it is
  // used again.
  if (!b) co_return;
  if (Engine::Animator* a = BodyAnimator()) a->SetBool("Moving", true);
  Vec2 from = b->Position();
  // The start point is read after the chain wait, so the time fits the distance really left. At
  // rushSpeed 10 a distance of 5 takes 0.5 s, or 0.35 s when crazy is set.
  float duration = Vec2::Distance(from, pos) / b->rushSpeed;
  if (b->crazy) duration *= 0.7f;
  Control::Play(b->audioMove1);
  // Both ends are fixed here: the rush does not follow a hero who moves meanwhile, and the chain
  // lock is looked at only before and after it.
  auto rush = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(duration, [b, from, pos](float t) {
    if (Boss* x = b.Get()) x->SetPosition(Vec2::Lerp(from, pos, t));
  });
  co_yield rush;
  if (!b) co_return;
  if (Chained()) co_yield WaitChain();
  if (!b) co_return;
  if (Engine::Animator* a = BodyAnimator()) a->SetBool("Moving", false);
  Control::Play(b->audioMove2);
  co_yield Engine::WaitForSeconds{0.35f};
}

Engine::Routine BossAction::CommonEnd() {
  BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze * timeMultiple};
  ActionEnd(false);
}

Vec2 BossAction::ToHero() const {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h) return Vec2::Zero();
  // Zero-safe: a boss on the hero's spot pushes nowhere rather than along a NaN.
  return (h->Position() - b->Position()).Normalized();
}

}  // namespace Game::StageE
