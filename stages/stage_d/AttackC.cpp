/*
 * Runs the ring attack as one coroutine that tops up the bats, picks some, sets them circling and
 * finally sends that same list to the edge. The boss handle is tested again after waits, since the
 * boss may be gone when the coroutine resumes.
 */
#include "stages/stage_d/AttackC.h"

#include "battle/Control.h"
#include "engine/render/Spline.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/FlyBoss.h"

namespace Game::StageD {

void AttackC::Act() {
  BossAction::Act();
  StartSequence(Run());
}

Engine::Routine AttackC::Run() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  int need = IsCrazy() ? 6 : 3;
  co_yield chained;
  if (!b) co_return;
  Engine::Routine summon = CallBats(need);
  co_yield std::move(summon);

  co_yield chained;
  if (!b) co_return;
  std::vector<Engine::Handle<Bat>> list = PickBats(need);
  b->BodyMode(3);
  b->BodyStep(1);
  co_yield Engine::WaitForSeconds{0.7f};
  if (!b) co_return;

  Control::Play(audioBlock);
  int c = static_cast<int>(list.size());
  // Spreads the bats evenly over t from 0 to 1, both ends included: three bats get 0, 0.5 and 1.
  // Tracks are dealt in turn, so with two splines bats 0 and 2 share the first.
  for (int i = 0; i < c; ++i) {
    Bat* bat = list[static_cast<size_t>(i)].Get();
    StageD::FlyBoss* ring = bat ? bat->FlyBoss() : nullptr;
    if (!ring) continue;
    // A lone bat starts at the track's beginning rather than dividing by zero.
    ring->t = c > 1 ? static_cast<float>(i) / static_cast<float>(c - 1) : 0;
    if (!splines.empty()) ring->track = splines[static_cast<size_t>(i) % splines.size()];
    ring->speed = Engine::Random::Range(0.5f, 1.f);
    ring->FlyToTrack();
  }
  // Four bursts of noise split the five seconds of circling.
  for (float wait : {1.f, 1.f, 1.f, 2.f}) {
    if (Boss* x = b.Get()) x->MakeNoise(5, 15);
    co_yield Engine::WaitForSeconds{wait};
  }
  if (!b) co_return;

  co_yield chained;
  if (!b) co_return;
  b->BodyStep(3);
  co_yield Engine::WaitForSeconds{0.95f};
  FlyEdge(list, false);

  Engine::Routine rest = Rest();
  co_yield std::move(rest);
}

}  // namespace Game::StageD
