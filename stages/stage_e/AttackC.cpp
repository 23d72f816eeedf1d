/*
 * Turns down the throw when the boss has enough balls out; otherwise it runs one timed sequence
 * that poses the boss, conjures a ball and, by chance, throws it whole or splits it. The count
 * lives in the boss's blacks list: CreateBall adds to it and a ball's end event takes it out
 * again. Boss and balls are held by handle across the waits, since either may be gone when the
 * sequence resumes.
 */
#include "stages/stage_e/AttackC.h"

#include <memory>
#include <vector>

#include "battle/BlackBall.h"
#include "battle/Control.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "services/state/GameData.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

using Engine::Vec2;

// The limit gates only the start: with one ball live, limit 2 and cutSub 2, a split can still
// bring the count to 1 + 1 + 2 = 4.
void AttackC::Act() {
  BossAction::Act();
  Boss* x = boss.Get();
  if (!x || x->LiveBlacks() >= limit) {
    ActionEnd(true);
    return;
  }
  StartSequence(Run());
}

BlackBall* AttackC::CreateBall() {
  Boss* x = boss.Get();
  if (!x) return nullptr;
  bool right = x->FacingRight();
  Vec2 at = x->Position() + Vec2{right ? 3.25f : -3.25f, 2};
  Engine::GameObject* copy = SpawnFrom(x->store.Get(), "BlackBall", Effects(), at, {1, 1, 1});
  BlackBall* ball = copy ? copy->GetComponent<BlackBall>() : nullptr;
  if (!ball) return nullptr;
  x->blacks.emplace_back(copy);
  ball->direction = {right ? 1.f : -1.f, 0};
  Engine::Handle<Boss> owner = x;
  Engine::Handle<Engine::GameObject> self = copy;
  // The listener captures handles, not pointers, because the ball may end after the boss is gone.
  // Entries that have already expired are dropped in the same pass.
  ball->end.AddListener([owner, self] {
    if (Boss* b = owner.Get())
      std::erase_if(b->blacks, [&](const Engine::Handle<Engine::GameObject>& h) { return !h || h == self; });
  });
  return ball;
}

// For n = 2 and facing (1, 0), k = 1 turns by -45 degrees to about (0.71, -0.71) and k = 2 by +45
// to about (0.71, 0.71).
Vec2 AttackC::SplitDirection(Vec2 facing, int k, int n) {
  float degrees = (90.f / static_cast<float>(n)) * (k % 2 == 0 ? 1.f : -1.f);
  return Extensions::Rotate(facing, degrees).Normalized();
}

Engine::Routine AttackC::Run() {
  Engine::Handle<Boss> x = boss;
  if (!x) co_return;
  if (Chained()) co_yield WaitChain();
  BodyMode(3);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{1};
  if (Chained()) co_yield WaitChain();
  BodyStep(2);
  FaceHero();
  co_yield Engine::WaitForSeconds{0.2f};
  if (Chained()) co_yield WaitChain();
  if (!x) co_return;

  Engine::Handle<BlackBall> ball = CreateBall();
  Control::Play(audioBallAppear);
  if (ball) {
    Engine::Routine step = ball->Ready();
    co_yield std::move(step);
  }

  bool split = cutSub > 0 && Engine::Random::value() < cutChance;
  if (!split) {
    co_yield Engine::WaitForSeconds{1};
    if (Chained()) co_yield WaitChain();
    BodyStep(3);
    co_yield Engine::WaitForSeconds{0.3f};
    if (ball) ball->GoGoFly();
    Control::Play(audioBallThrow);
    co_yield Engine::WaitForSeconds{0.1f};
    if (Chained()) co_yield WaitChain();
    BodyStep(4);
    co_yield Engine::WaitForSeconds{0.6f};
    {
      Engine::Routine step = CommonEnd();
      co_yield std::move(step);
    }
    co_return;
  }

  BodyStep(5);
  co_yield Engine::WaitForSeconds{0.7f};
  if (GameData* data = GameData::Share(); data && data->ExpertMode) cutSub += 2;
  int n = cutSub;
  std::vector<Engine::Handle<BlackBall>> small;
  // If the big ball ended during the pose, the small ones still come out, aimed by the boss's
  // facing.
  Vec2 facing = ball ? ball->direction : Vec2{x && x->FacingRight() ? 1.f : -1.f, 0};
  for (int k = 1; k <= n; ++k) {
    BlackBall* s = CreateBall();
    if (!s) continue;
    s->transform()->SetLocalScale({0.33f, 0.33f, 1});
    s->direction = SplitDirection(facing, k, n);
    small.emplace_back(s);
  }
  Engine::Handle<BlackBall> big = ball;
  auto shrink = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(0.3f, [big](float t) {
    if (BlackBall* b = big.Get()) b->transform()->SetLocalScale(Engine::Vec3::Lerp({1, 1, 1}, {0.33f, 0.33f, 1}, t));
  });
  co_yield shrink;

  // Stays 0 when the big ball is gone, and the small balls then keep their own speed.
  float speedFly = 0;
  if (BlackBall* b = ball.Get()) {
    b->speedFly *= 1.25f;
    b->followHero = false;
    b->GoGoFly();
    speedFly = b->speedFly;
  }
  Control::Play(audioBallThrow);
  for (const auto& handle : small) {
    BlackBall* s = handle.Get();
    if (!s) continue;
    if (speedFly > 0) s->speedFly = speedFly;
    s->speedRotate += Engine::Random::Range(-0.7f, 0.7f);
    s->followHero = false;
    s->GoGoFly();
    s->SetEnabled(true);  // small balls skip Ready
  }

  if (Chained()) co_yield WaitChain();
  BodyStep(6);
  co_yield Engine::WaitForSeconds{0.55f};
  // Homing was off at launch so that the balls first spread in straight lines; it comes on for big
  // and small alike after at least 0.55 s.
  if (BlackBall* b = ball.Get()) b->followHero = true;
  for (const auto& handle : small)
    if (BlackBall* s = handle.Get()) s->followHero = true;
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

}  // namespace Game::StageE
