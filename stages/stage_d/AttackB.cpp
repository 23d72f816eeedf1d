/*
 * Runs one of four bullet patterns, picked at random, and then the rest. Each pattern opens with
 * Begin; ModeA, ModeB and ModeC fire from a volley routine that runs beside the boss's flight,
 * while ModeD fires rings from its own loop. Shot makes the single bullet for all of them. The
 * boss is held as a handle and tested again after waits, since it may disappear during one.
 */
#include "stages/stage_d/AttackB.h"

#include <cmath>
#include <memory>

#include "battle/Control.h"
#include "engine/render/Spline.h"
#include "foundation/Extensions.h"
#include "foundation/IntervalRoutine.h"
#include "stages/stage_d/Bullet.h"

namespace Game::StageD {

using Engine::Vec2;

namespace {
// Callers pass the boss's own position as the fallback, so a missing point means a flight to where
// it already is.
Vec2 At(const Engine::Handle<Engine::Transform>& t, Vec2 fallback) {
  Engine::Transform* x = t.Get();
  return x ? Vec2{x->position().x, x->position().y} : fallback;
}
}  // namespace

void AttackB::Act() {
  BossAction::Act();
  StartSequence(Run());
}

void AttackB::Shot(Vec2 direction, float extraSpeed, bool sound) {
  Boss* b = boss.Get();
  Bullet* bullet = b ? b->MakeBullet() : nullptr;
  if (!bullet) return;
  if (Engine::Transform* m = mouth.Get()) bullet->transform()->SetPosition(m->position());
  bullet->direction = direction;
  // Added to the speed the bullet came with, so 0 leaves that unchanged.
  bullet->speed += extraSpeed;
  if (sound) Control::Play(b->audioBullet);
}

// Starts the volleys and returns at once; the caller goes on to fly the boss while they fire.
void AttackB::Volleys(float duration, float interval, std::function<void()> volley) {
  StartCoroutine(std::make_shared<IntervalRoutine>(duration, interval, [volley](int, float) { volley(); }));
}

void AttackB::Sweep(Vec2 heading) {
  int count = IsCrazy() ? 3 : 1;
  Engine::Handle<AttackB> self(this);
  Volleys(3, 0.2f, [self, count, heading] {
    // A crazy boss fires three bullets on one heading with 0, 1.5 and 3 extra speed, so they
    // string out into a line.
    for (int i = 0; i < count; ++i)
      if (AttackB* a = self.Get()) a->Shot(heading, 1.5f * static_cast<float>(i), true);
  });
}

Engine::Routine AttackB::Run() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  co_yield chained;
  if (!b) co_return;
  b->BodyMode(2);
  int pick = Engine::Random::Range(0, 4);
  // Only the chosen mode's routine is created; the pick runs from 0 to 3.
  Engine::Routine mode = pick == 0 ? ModeA() : pick == 1 ? ModeB() : pick == 2 ? ModeC() : ModeD();
  co_yield std::move(mode);
  if (!b) co_return;
  Engine::Routine rest = Rest();
  co_yield std::move(rest);
}

Engine::Routine AttackB::Begin() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (Boss* b = boss.Get()) b->BodyStep(1);
  co_yield Engine::WaitForSeconds{0.7f};
}

Engine::Routine AttackB::Finish() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (Boss* b = boss.Get()) b->BodyStep(3);
  co_yield Engine::WaitForSeconds{0.6f};
}

Engine::Routine AttackB::ModeA() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  Engine::Routine begin = Begin();
  co_yield std::move(begin);
  Engine::BezierSpline* path = modeA.Get();
  // Without a path the pattern ends here, and Run still goes on to the rest.
  if (!b || !path) co_return;
  int n = path->anchorCount();
  int idx = Engine::Random::Range(0, n);
  Engine::Vec3 start = path->GetAnchorPosition(idx);
  Engine::Routine flight = Fly(Vec2{start.x, start.y});
  co_yield std::move(flight);
  if (!b) co_return;
  Engine::Handle<AttackB> self(this);
  Volleys(5, IsCrazy() ? 0.14f : 0.2f, [self, b] {
    AttackB* a = self.Get();
    // Aimed at the arena's origin from wherever the boss is at that shot, so the fire turns inward
    // all along the path.
    if (a && b) a->Shot((-b->Position()).Normalized(), 0, true);
  });
  bool reverse = Engine::Random::Range(0, 2) == 0;
  // The path is flown for one full lap from the chosen anchor: with four anchors, index 1 runs
  // from 0.25 to 1.25.
  float from = static_cast<float>(idx) / static_cast<float>(n);
  Engine::Routine flight2 = Fly(modeA, 5, reverse, from, from + 1);
  co_yield std::move(flight2);
  if (!b) co_return;
  co_yield chained;
  if (!b) co_return;
  // The boss leaves the lap toward the side that goes with its starting anchor; index 0 and those
  // above 3 go to the top.
  Engine::Handle<Engine::Transform> end = idx == 1 ? b->right : idx == 2 ? b->bottom : idx == 3 ? b->left : b->top;
  Engine::Routine flight3 = Fly(At(end, b->Position()));
  co_yield std::move(flight3);
  Engine::Routine finish = Finish();
  co_yield std::move(finish);
}

Engine::Routine AttackB::ModeB() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  Engine::Routine begin = Begin();
  co_yield std::move(begin);
  co_yield chained;
  if (!b) co_return;
  bool rightSide = Engine::Random::Range(0, 2) == 0;
  bool upsideDown = Engine::Random::Range(0, 2) == 0;
  // Starts at one of four corners. The lower ones fire up and the upper ones down, across the
  // arena.
  Engine::Routine flight = Fly(Vec2{rightSide ? 10.f : -10.f, upsideDown ? -4.f : 4.f});
  co_yield std::move(flight);
  co_yield chained;
  if (!b) co_return;
  Sweep(upsideDown ? Vec2::Up() : Vec2::Down());
  // Set on every run, also to 1, because the path keeps the flip of the run before.
  if (Engine::BezierSpline* path = modeB.Get())
    path->transform()->SetLocalScale({1, upsideDown ? -1.f : 1.f, 1});
  Engine::Routine flight2 = Fly(modeB, 3, rightSide, 0, 1);
  co_yield std::move(flight2);
  if (!b) co_return;
  Engine::Routine flight3 = Fly(At(rightSide ? b->left : b->right, b->Position()));
  co_yield std::move(flight3);
  Engine::Routine finish = Finish();
  co_yield std::move(finish);
}

Engine::Routine AttackB::ModeC() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  Engine::Routine begin = Begin();
  co_yield std::move(begin);
  co_yield chained;
  if (!b) co_return;
  bool rightSide = Engine::Random::Range(0, 2) == 0;
  bool reverse = Engine::Random::Range(0, 2) == 0;
  Engine::BezierSpline* path = modeC.Get();
  if (path) {
    // Mirrored before the anchor is read, so the approach ends where the path will really begin:
    // at the last anchor when flown in reverse, otherwise at the first.
    path->transform()->SetLocalScale({rightSide ? -1.f : 1.f, 1, 1});
    Engine::Vec3 p = path->GetAnchorPosition(reverse ? path->anchorCount() - 1 : 0);
    Engine::Routine flight = Fly(Vec2{p.x, p.y});
    co_yield std::move(flight);
  }
  co_yield chained;
  if (!b) co_return;
  Sweep(rightSide ? Vec2::Left() : Vec2::Right());
  // Set for the flight along the path, so the boss keeps facing the way it fires, and cleared
  // before the closing flight.
  b->isFixFace = true;
  if (rightSide) b->FaceLeft();
  else b->FaceRight();
  Engine::Routine flight2 = Fly(modeC, 3, reverse, 0, 1);
  co_yield std::move(flight2);
  co_yield chained;
  if (!b) co_return;
  b->isFixFace = false;
  Engine::Routine flight3 = Fly(At(reverse ? b->bottom : b->top, b->Position()));
  co_yield std::move(flight3);
  Engine::Routine finish = Finish();
  co_yield std::move(finish);
}

Engine::Routine AttackB::ModeD() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  Engine::Routine begin = Begin();
  co_yield std::move(begin);
  co_yield chained;
  if (!b) co_return;
  bool crazy = IsCrazy();
  float w = crazy ? 0.15f : 0.2f;
  float step = crazy ? 8.f : 5.f;
  int layers = crazy ? 8 : 6;
  float r = 0;
  b->BodyStep(4);
  for (int layer = 0; layer < layers; ++layer) {
    // Twelve bullets 30 degrees apart make a ring, and `r` turns each ring a little further.
    // Normally 6 rings step by 5 degrees, the last at 25; crazy, 8 rings step by 8, the last at
    // 56. Both take 1.2 s.
    for (int k = 0; k < 12; ++k) Shot(Extensions::Rotate(Vec2::Right(), 30.f * static_cast<float>(k) + r), 0, false);
    // One sound for the ring, which is why its shots are silent.
    if (b) Control::Play(b->audioBullet);
    co_yield Engine::WaitForSeconds{w};
    if (!b) co_return;
    r += step;
  }
  Engine::Routine finish = Finish();
  co_yield std::move(finish);
}

}  // namespace Game::StageD
