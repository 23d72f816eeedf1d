/*
 * Supplies the coroutines and helpers that the boss's actions are built from: flights, summoning,
 * sending bats off and the closing Rest. Rest and both flights first wait out the chain lock, then
 * test their handles again, since the boss may be gone when a wait returns. A flight moves the
 * boss through a FrameRoutine callback and keeps the animator's Fly flag up only around it. Bats
 * are reached through the boss's BatsWorld; without one the lists are empty and CallBats ends at
 * once.
 */
#include "stages/stage_d/BossAction.h"

#include <cmath>
#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/Spline.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/FlyThrough.h"

namespace Game::StageD {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

namespace {
void SetFly(Boss* b, bool v) {
  if (Engine::Animator* a = b ? b->animator.Get() : nullptr) a->SetBool("Fly", v);
}
}  // namespace

void BossAction::init() { Game::BossAction<Boss>::init(); }

void BossAction::ActionEnd(bool cancel) { EndTurn(cancel); }

void BossAction::Clear() {
  Boss* b = boss.Get();
  if (!b) return;
  SetFly(b, false);
  if (Engine::Animator* a = b->animator.Get()) a->SetBool("CallBats", false);
  b->isFixFace = false;
}

void BossAction::Face(float x) {
  Boss* b = boss.Get();
  if (!b) return;
  if (x < 0) b->FaceLeft();
  else b->FaceRight();
}

Engine::WaitWhile BossAction::WaitChain() const {
  // The wait holds a handle, not a pointer, so a boss destroyed while chained ends the wait
  // instead of blocking it.
  Engine::Handle<Boss> b = boss;
  return Engine::WaitWhile{[b] { return b && b->hasChain; }};
}

Engine::WaitUntil BossAction::WaitBatsIdle() const {
  Engine::Handle<BossAction> self(const_cast<BossAction*>(this));
  // A vanished action or an empty list of bats counts as idle, so neither holds up the sequence.
  return WaitAtMost("StageD: the bats' flights", [self] {
    BossAction* a = self.Get();
    if (!a) return true;
    for (const Engine::Handle<Bat>& h : a->AllBats())
      if (Bat* bat = h.Get(); bat && bat->IsAction()) return false;
    return true;
  });
}

bool BossAction::DashesDone(const std::vector<Engine::Handle<Bat>>& list) {
  // The loop does not stop at the first unfinished dash, because it also sends the finished bats
  // on their way. An empty list counts as done.
  bool done = true;
  for (const Engine::Handle<Bat>& h : list) {
    Bat* bat = h.Get();
    StageD::FlyThrough* dash = bat ? bat->flyThrough.Get() : nullptr;
    // A dash that can no longer finish is not waited for: its bat or its dash is gone, or the
    // bat has been given another flight.
    if (!bat || !dash || bat->fly.Get() != dash || !dash->enabled()) continue;
    // Nor is one whose target has gone before it got near: it would chase nothing for ever.
    bool over = dash->isFinish || (!dash->isDash && !dash->target);
    done = done && over;
    if (!over) continue;
    StageD::FlyEdge* edge = bat->flyEdge.Get();
    if (!edge) continue;
    // The bat's bearing is taken from the world origin and turned into an edge fraction that falls
    // as the angle grows. A signed angle of -90 becomes 270 and gives 0.25, while 90 gives 0.75.
    float angle = Vec2::SignedAngle(Vec2::Up(), bat->Position().Normalized());
    if (angle < 0) angle += 360;
    bat->FlyEdge();
    edge->Fly(Engine::Mathf::InverseLerp(360, 0, angle));
    edge->stay = false;
    bat->Animate("Fly");
  }
  return done;
}

std::vector<Engine::Handle<Bat>> BossAction::AllBats() const {
  Boss* b = boss.Get();
  BatsWorld* world = b ? b->batsWorld.Get() : nullptr;
  return world ? world->bats : std::vector<Engine::Handle<Bat>>{};
}

Engine::Routine BossAction::Rest() {
  Engine::Handle<Boss> b = boss;
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!b) co_return;
  b->BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze};
  // Reached only after attackFreeze has passed, so that pause is part of the action's own turn.
  ActionEnd(false);
}

std::vector<Engine::Handle<Bat>> BossAction::PickBats(int need) const {
  std::vector<Engine::Handle<Bat>> all = AllBats();
  std::vector<Engine::Handle<Bat>> list;
  for (const Engine::Handle<Bat>& h : Control::GetShuffle(all, need)) list.push_back(h);
  return list;
}

Engine::Routine BossAction::Fly(Vec2 point) {
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  Vec2 a = b->Position();
  float d = Vec2::Distance(a, point);
  if (d <= 0) co_return;
  // A distance of 10 at flySpeed 5 takes 2 s. A speed of zero or less gives a time of 0 instead of
  // a division by zero.
  float time = b->flySpeed > 0 ? d / b->flySpeed : 0;
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!b) co_return;
  if (point.x < a.x) b->FaceLeft();
  else b->FaceRight();
  SetFly(b.Get(), true);
  // Each frame computes the position afresh from the two fixed end points, so no rounding or
  // frame-time error builds up along the way.
  auto flight = std::make_shared<FrameRoutine>(time, [b, a, point](float t) {
    if (Boss* x = b.Get()) x->SetPosition(Vec2::Lerp(a, point, t));
  });
  co_yield flight;
  SetFly(b.Get(), false);
}

Engine::Routine BossAction::Fly(Engine::Handle<Engine::BezierSpline> spline, float sec, bool reverse, float a, float b) {
  Engine::Handle<Boss> self = boss;
  if (!self) co_return;
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!self || !spline) co_return;
  // Placed by hand each frame: the follower itself stays disabled so it never pins the boss.
  Engine::Handle<Engine::SplineFollower> follower = Extensions::GetOrAdd<Engine::SplineFollower>(gameObject());
  follower->SetEnabled(false);
  // The follower component is reused from flight to flight, so its settings are written again each
  // time.
  follower->spline = spline;
  follower->target = self->transform();
  follower->faceDirection = false;
  // Shared with the callback, which needs the previous frame's position to tell which way the boss
  // is moving.
  auto last = std::make_shared<Vec2>(self->Position());
  SetFly(self.Get(), true);
  Engine::Handle<BossAction> me(this);
  auto flight = std::make_shared<FrameRoutine>(sec, [self, follower, me, last, reverse, a, b](float t) {
    Boss* x = self.Get();
    Engine::SplineFollower* f = follower.Get();
    if (!x || !f) return;
    // With a = 0 and b = 0.5, a quarter of the time gives fraction 0.125, or 0.375 when reversed.
    f->Set(Engine::Mathf::LerpUnclamped(a, b, reverse ? 1 - t : t));
    if (!x->isFixFace) {
      Vec2 next = x->Position();
      if (BossAction* m = me.Get()) m->Face(next.x - last->x);
      *last = next;
    }
  });
  co_yield flight;
  // The follower stays on the object after the flight, so it must let go of the spline here.
  if (Engine::SplineFollower* f = follower.Get()) f->spline.Reset();
  SetFly(self.Get(), false);
}

Engine::Routine BossAction::CallBats(int need) {
  Engine::Handle<Boss> b = boss;
  BatsWorld* world = b ? b->batsWorld.Get() : nullptr;
  if (!b || !world || world->Count() >= need) co_return;
  b->MakeNoise(5, 15);
  if (Engine::Animator* a = b->animator.Get()) a->SetBool("CallBats", true);
  co_yield Engine::WaitForSeconds{0.8f};
  while (b) {
    // World and count are read again on each pass, since both can change during the waits. `need`
    // is a total: with 3 bats alive and a need of 5, two are born.
    world = b->batsWorld.Get();
    if (!world || world->Count() >= need) break;
    Bat* bat = b->BornBat();
    if (!bat) {
      Engine::Debug::LogError("StageD.CallBats: the boss has no \"Bat\" template");
      break;
    }
    // The count is read after BornBat, and bats stand 45 degrees apart at a radius of 3. A count
    // of 2 gives 90 degrees, straight above the boss; a count of 9 gives 405, the same spot as 1.
    float angle = static_cast<float>(world->Count()) * 45 * Engine::Mathf::Deg2Rad;
    Vec2 at = b->Position() + Vec2{std::cos(angle), std::sin(angle)} * 3;
    bat->transform()->SetPosition({at.x, at.y, 0});
    bat->last = at;
    co_yield Engine::WaitForSeconds{0.25f};
  }
  // Both breaks lead here as well, so the summoning pose is dropped even when no bat could be
  // made.
  if (b)
    if (Engine::Animator* a = b->animator.Get()) a->SetBool("CallBats", false);
}

void BossAction::FlyEdge(const std::vector<Engine::Handle<Bat>>& list, bool stay) {
  for (const Engine::Handle<Bat>& h : list) {
    Bat* bat = h.Get();
    if (!bat) continue;
    StageD::FlyEdge* edge = bat->FlyEdge();
    bat->Animate("Fly");
    if (edge) {
      edge->Fly(Engine::Random::Range(0.f, 1.f));
      edge->stay = stay;
    }
    // Applies even when the bat has no edge flight to start.
    bat->couldHit = false;
  }
}

}  // namespace Game::StageD
