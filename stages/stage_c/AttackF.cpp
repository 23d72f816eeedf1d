/*
 * Throws balls in one of two coroutines picked by a roll in Act: Big drops one ball on the hero,
 * Volleys ducks the cat and sends three waves of rolling balls. Both raise the paws, spawn their
 * balls under the run's epoch, lower the paws and end after the freeze time. Volleys first runs
 * HideCat to its end, and from there until after the last wave `isHide` keeps the boss from being
 * hit or choosing an action.
 */
#include "stages/stage_c/AttackF.h"

#include <vector>

#include "battle/Hero.h"
#include "engine/render/Animator.h"
#include "foundation/Shake.h"
#include "stages/stage_c/BigBall.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/FloorC.h"
#include "stages/stage_c/HandA.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/RollBall.h"

namespace Game::StageC {

using Engine::Vec2;

void AttackF::Act() {
  BossAction::Act();
  if (!Admit(FloorLevel() >= 1 && InView())) return;
  // With the default 0.25 a roll of 0.2 gives the giant ball and 0.6 the volleys.
  if (Engine::Random::value() < chanceBig) StartSequence(Big());
  else StartSequence(Volleys());
}

// The boxes come on whether or not the action was cancelled.
void AttackF::ActionEnd(bool cancel) {
  BossAction::ActionEnd(cancel);
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->BoxEnable();
}

void AttackF::Paws(bool raised) {
  for (HandA* paw : {left.Get(), right.Get()}) {
    if (!paw) continue;
    if (raised) paw->Show();
    else paw->Hide();
  }
}

Engine::Routine AttackF::Big() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  int epoch = Epoch();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackF", true);
  if (::Shake* s = b->catShake.Get()) s->Run(1.5f);
  co_yield Engine::WaitForSeconds{1.5f};
  if (Engine::GameObject* g = go.Get()) g->SetActive(true);
  Paws(true);
  if (Engine::Animator* a = Anim()) a->SetTrigger("Jump");
  Control::Play(audioBigThrow);
  co_yield Engine::WaitForSeconds{0.4f};

  // The hero's place is read after the jump's 0.4 s, so the ball aims at where the hero is at the
  // throw and doesn't follow later moves. It starts at the same x, so it drops straight down.
  if (MyHero::Hero* h = hero.Get()) {
    Vec2 at = h->Position();
    if (Engine::GameObject* copy = Spawn("Ball", {at.x, 20, 0}, epoch)) {
      copy->transform()->SetLocalScale({2.3f, 2.3f, 2.3f});
      // Both throws spawn the same "Ball"; the component enabled on the copy, BigBall here and
      // RollBall in Volleys, decides how it behaves.
      if (BigBall* ball = copy->GetComponent<BigBall>()) {
        ball->SetEnabled(true);
        ball->Fall(at);
      }
    }
  }
  co_yield Engine::WaitForSeconds{0.5f};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  Paws(false);
  HandIdle::SetStyle(b, HandIdle::Style::OnTable);
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->BoxEnable();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackF", false);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

// The paws go under the table first, then the cat sinks. `isHide` is set before the 0.8 s of
// sinking, so the cat can't be hit on its way down.
Engine::Routine AttackF::HideCat() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  HandIdle::SetStyle(b, HandIdle::Style::UnderTable);
  co_yield Engine::WaitForSeconds{0.2f};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  b->isHide = true;
  if (CatHide* h = b->catHide.Get()) h->Hide(0.8f);
  co_yield Engine::WaitForSeconds{0.8f};
  co_yield Engine::WaitForSeconds{restTime};
}

Engine::Routine AttackF::Volleys() {
  // Yielding the nested routine holds the throw until the cat is down and rested: 0.2 + 0.8 + 0.2
  // = 1.2 s with the default `restTime`, plus any chain waits.
  Engine::Routine hide = HideCat();
  co_yield std::move(hide);
  Boss* b = boss.Get();
  int epoch = Epoch();
  if (Engine::GameObject* g = go.Get()) g->SetActive(true);
  Paws(true);
  if (CatHide* h = b->catHide.Get()) h->Show(0.8f);
  Control::Play(audioSmallThrow);
  co_yield Engine::WaitForSeconds{0.3f};

  FloorC* floor = b->Floor();
  // The five lanes; every volley shuffles the last one's order again, so no lane keeps its place.
  std::vector<float> xs{-3.5f, -1.5f, 0, 1.5f, 3.5f};
  for (int volley = 0; volley < 3; ++volley) {
    Control::Shuffle(xs);
    // The first three of the five shuffled lanes get a ball, so two lanes stay open in each
    // volley.
    for (size_t i = 0; i < 3 && i < xs.size(); ++i) {
      // The jitter is at most 0.3 and the lanes lie at least 1.5 apart, so two balls of a volley
      // start at least 0.9 apart.
      Vec2 point = Vec2{xs[i], 3.5f} + Engine::Random::insideUnitCircle() * 0.3f;
      Engine::GameObject* copy = Spawn("Ball", {point.x, point.y, 0}, epoch);
      RollBall* ball = copy ? copy->GetComponent<RollBall>() : nullptr;
      // A ball that could not be made is skipped and the volley goes on with the next lane.
      if (!ball) continue;
      ball->SetEnabled(true);
      // Handed over before the throw, so the ball has its floor collider from the start of its
      // roll.
      if (floor) ball->floor = floor->box3;
      ball->ThrowBall({0, -1});
    }
    co_yield Engine::WaitForSeconds{0.5f};
  }
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  b->isHide = false;
  Paws(false);
  HandIdle::SetStyle(b, HandIdle::Style::OnTable);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

void AttackF::Clear() {
  BossAction::Clear();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackF", false);
}

}  // namespace Game::StageC
