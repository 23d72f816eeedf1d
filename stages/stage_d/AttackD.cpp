/*
 * Summons bats when the boss has too few, then runs three waves in which each bat picks a random
 * aim near the centre, clones a beam and turns to match it. Bats and beams run on their own, so
 * the coroutine keeps step with them by waiting out the matching times.
 */
#include "stages/stage_d/AttackD.h"

#include "battle/Control.h"
#include "services/state/GameData.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/Beam.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/FlyAround.h"
#include "stages/stage_d/FlyEdge.h"

namespace Game::StageD {

using Engine::Vec2;

void AttackD::Act() {
  BossAction::Act();
  StartSequence(Run());
}

int AttackD::Need() const {
  GameData* data = GameData::Share();
  bool expert = data && data->ExpertMode;
  if (expert) return IsCrazy() ? 12 : 6;
  return IsCrazy() ? 8 : 4;
}

Engine::Routine AttackD::Run() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  int need = Need();
  // Newly summoned bats have just flown to the edge, so their first wave fires from there; if
  // enough bats were present already, they shift before the first wave too.
  bool changePoint = true;
  BatsWorld* world = b->batsWorld.Get();
  if (world && world->Count() < need) {
    co_yield chained;
    if (!b) co_return;
    Engine::Routine summon = CallBats(need);
    co_yield std::move(summon);
    if (!b) co_return;
    FlyEdge(AllBats(), true);
    Engine::WaitUntil arrived = WaitBatsIdle();
    co_yield arrived;
    if (!b) co_return;
    // Later shifts draw their fraction around a, so it has to match the edge flight that has just
    // ended.
    for (const Engine::Handle<Bat>& h : AllBats())
      if (Bat* bat = h.Get(); bat && bat->flyAround && bat->flyEdge) bat->flyAround->a = bat->flyAround->b = bat->flyEdge->t;
    changePoint = false;
  }

  co_yield chained;
  if (!b) co_return;
  b->BodyMode(4);
  b->BodyStep(1);
  co_yield Engine::WaitForSeconds{1.6f};

  for (int wave = 0; wave < 3; ++wave) {
    std::vector<Engine::Handle<Bat>> bats = AllBats();
    if (changePoint) {
      for (const Engine::Handle<Bat>& h : bats) {
        Bat* bat = h.Get();
        if (!bat || !bat->flyAround) continue;
        // With a at 0.5 and circleMove at 0.15, the new fraction lies between 0.35 and 0.65.
        float fraction = bat->flyAround->a + Engine::Random::Range(-circleMove, circleMove);
        bat->transform()->SetLocalRotation(0);
        StageD::FlyAround* shift = bat->FlyAround(fraction);
        if (!shift) continue;
        float now = Engine::Time::time();
        shift->tmS = now;
        shift->tmE = now + 0.4f;
      }
      if (b) b->MakeNoise(1, 3);
      co_yield Engine::WaitForSeconds{0.4f};
      if (!b) co_return;
    }

    float delay = beamDelay;
    for (const Engine::Handle<Bat>& h : bats) {
      Bat* bat = h.Get();
      if (!bat) continue;
      if (bat->flyAround) bat->flyAround->a = bat->flyAround->b;
      // fixedFace keeps Bat::LateUpdate from resetting the scale set below. The art faces left, so
      // a bat on the left half, turned about half a circle to aim right, would be upside down
      // without the y flip.
      bat->fixedFace = true;
      Vec2 p = bat->Position();
      bat->transform()->SetLocalScale({1, p.x < 0 ? -1.f : 1.f, 1});
      Vec2 aim = Engine::Random::insideUnitCircle() * centerRadius;
      Vec2 direction = (aim - p).Normalized();
      if (Beam* beam = bat->BeamRay(direction, delay, beamLength))
        bat->transform()->SetRotation(beam->transform()->rotation());
      delay += beamEach;
      bat->Animate("Beam");
    }
    Control::Play(audioBeam);
    // The loop has raised delay once past the last bat. Four bats get warnings of 0.5, 0.6, 0.7
    // and 0.8 s and delay ends at 0.9, so the wait is 1.9 s and the last beam is out at 1.8 s.
    co_yield Engine::WaitForSeconds{delay + beamLength};
    if (!b) co_return;
    changePoint = true;
    for (const Engine::Handle<Bat>& h : bats)
      if (Bat* bat = h.Get()) {
        bat->Animate("Fly");
        bat->fixedFace = false;
      }
  }

  for (const Engine::Handle<Bat>& h : AllBats()) {
    Bat* bat = h.Get();
    if (!bat) continue;
    // StopBehaviour also clears fixedFace, but the rotation left from aiming has to be undone
    // separately.
    bat->StopBehaviour();
    bat->transform()->SetLocalRotation(0);
    if (bat->Position().x < 0) bat->FaceRight();
    else bat->FaceLeft();
  }
  FlyEdge(AllBats(), false);

  co_yield chained;
  if (!b) co_return;
  b->BodyStep(2);
  co_yield Engine::WaitForSeconds{0.85f};

  Engine::Routine rest = Rest();
  co_yield std::move(rest);
}

}  // namespace Game::StageD
