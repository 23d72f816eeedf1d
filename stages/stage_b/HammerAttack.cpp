/*
 * Runs one or three slams as a loop over the body's pose steps. Draw settles the slam count and
 * the slide before the wind-up, and isBig, set just after, is read by the body for the ring's size
 * and by the ring for its force. Chain locks hold the loop at its wait points.
 */
#include "stages/stage_b/HammerAttack.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

using Engine::Vec2;

void HammerAttack::Act() {
  BossAction::Act();
  coAct = StartCoroutine(Run());
}

void HammerAttack::Draw(bool& forward, int& slams) const {
  // With the default figures the slide chance goes from 0.5 to 1 while enraged, and the
  // single-slam chance from 0.35 to 0.7, so three slams drop from 65 to 30 percent.
  float k = IsCrazy() ? crazyChance : 1;
  forward = Engine::Random::value() < chanceForward * k;
  slams = Engine::Random::value() < chanceMulti * k ? 1 : 3;
}

Engine::Routine HammerAttack::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!boss) co_return;
  bool forward = false;
  int slams = 1;
  Draw(forward, slams);
  isBig = true;

  BodyMode(2);
  if (BossBody* body = boss->body.Get()) body->isHammer = true;
  BodyStep(2);
  Control::Play(audioStore);
  co_yield Engine::WaitForSeconds{1};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (!boss) co_return;

  for (;;) {
    if (forward) {
      boss->FaceToHero();
      Slide();
    }
    BodyStep(4);
    // Counted as the slam starts, so three slams run 2, 1, 0 and the check below leaves before
    // another wind-up begins.
    --slams;
    co_yield Engine::WaitForSeconds{0.75f};
    Engine::WaitWhile chained3 = WaitChain();
    co_yield chained3;
    if (!boss) co_return;
    if (slams <= 0) break;

    if (BossBody* body = boss->body.Get()) body->isHammer = true;
    BodyStep(2);
    Control::Play(audioStore);
    // The boss turns around before each further slam; when the slams slide, FaceToHero at the top
    // of the loop may turn it again.
    if (boss->face == Role::FaceTo::Right) boss->FaceLeft();
    else boss->FaceRight();
    co_yield Engine::WaitForSeconds{0.8f};
    if (!boss) co_return;
    // Run has set isBig, so this adds a second: 0.8 + 1 = 1.8 s from raising the hammer to the
    // next slam, plus any chain wait.
    if (isBig) {
      BodyStep(3);
      co_yield Engine::WaitForSeconds{1};
    }
    Engine::WaitWhile chained4 = WaitChain();
    co_yield chained4;
    if (!boss) co_return;
  }

  BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd();
}

void HammerAttack::Slide() {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h) return;
  Vec2 a = b->Position();
  bool left = Engine::Random::Range(0, 2) == 0;
  Vec2 p = h->Position() + Vec2{left ? -1.f : 1.f, 0} * Engine::Random::Range(2.5f, 5.f);
  Vec2 target;
  // With the boss at (0, 0), the point at (3, 0) and move 1, the point is too far: the boss goes
  // to (1, 0) and keeps its facing. With move 4 it reaches the point and turns to the hero.
  if (Vec2::Distance(a, p) <= move) {
    // Beside the hero: face it from that side.
    if (left) b->FaceRight();
    else b->FaceLeft();
    target = p;
  } else {
    target = a + (p - a).Normalized() * move;
  }
  Engine::Handle<Boss> self = b;
  auto slide = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(0.15f, [self, a, target](float t) {
    if (Boss* x = self.Get()) x->SetPosition(Vec2::Lerp(a, target, t));
  });
  Control::Run(Engine::WaitPtr(slide));
}

void HammerAttack::OnHammerHit() {
  Engine::Collider2D* area = hammerRing.Get();
  Boss* b = boss.Get();
  if (!area || !b) return;
  area->gameObject()->SetActive(true);
  Engine::Vec3 centre = area->bounds().center;
  Strike(hero.Get(), b, area, 0, (Vec2{centre.x, centre.y} - b->Position()).Normalized(), 0.4f);
  area->gameObject()->SetActive(false);
}

}  // namespace Game::StageB
