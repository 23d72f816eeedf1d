#include "stages/stage_d/AttackA.h"

#include "battle/Control.h"
#include "battle/FrameAnimator.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/FlyThrough.h"

namespace Game::StageD {

using Engine::Vec2;

void AttackA::Act() {
  BossAction::Act();
  StartSequence(Run());
}

Engine::Routine AttackA::Run() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  co_yield chained;
  if (!b) co_return;
  b->BodyMode(1);
  bool right = Engine::Random::Range(0, 2) == 0;
  bool high = Engine::Random::Range(0, 2) != 0;
  Engine::Transform* corner = right ? (high ? b->topRight.Get() : b->bottomRight.Get())
                                    : (high ? b->topLeft.Get() : b->bottomLeft.Get());
  if (corner) {
    Engine::Routine flight = Fly({corner->position().x, corner->position().y});
    co_yield std::move(flight);
  }
  if (!b) co_return;

  co_yield chained;
  if (!b) co_return;
  if (right) b->FaceLeft();
  else b->FaceRight();
  b->BodyStep(1);
  co_yield Engine::WaitForSeconds{0.8f};

  co_yield chained;
  if (!b) co_return;
  int need = IsCrazy() ? 6 : 3;
  Engine::Routine summon = CallBats(need);
  co_yield std::move(summon);

  co_yield chained;
  if (!b) co_return;
  b->BodyStep(2);
  co_yield Engine::WaitForSeconds{0.2f};

  co_yield chained;
  if (!b) co_return;
  // One pick of the bats, kept: the same bats dash, are watched and go to the edge.
  std::vector<Engine::Handle<Bat>> list = PickBats(need);
  for (const Engine::Handle<Bat>& h : list) {
    Bat* bat = h.Get();
    MyHero::Hero* target = hero.Get();
    if (bat && target) {
      bat->FlyThrough(target->transform());
    }
    co_yield Engine::WaitForSeconds{0.15f};
  }
  co_yield Engine::WaitForSeconds{0.35f};

  co_yield chained;
  if (!b) co_return;
  b->BodyMode(0);
  BatsWorld* world = b->batsWorld.Get();
  if (world && world->Frames("Dash") <= FlyThrough::kFinishFrame + 1) {
    // A dash clip this short never tells a dash is over: the action ends rather than wait.
    Engine::Debug::LogError("StageD.AttackA: the \"Dash\" clip has too few frames to finish a dash");
    ActionEnd(false);
    co_return;
  }
  // Each dasher goes to the edge to loiter once its dash is over, looked at every 0.1 s for as
  // long as the chase lasts: a hero who keeps dodging keeps the bats chasing. Only a dash that
  // can no longer finish (its bat, its dash or its target gone, or the bat given another flight)
  // is not waited for.
  while (!DashesDone(list)) {
    co_yield Engine::WaitForSeconds{0.1f};
    if (!b) co_return;
  }
  if (!b) co_return;
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

}  // namespace Game::StageD
