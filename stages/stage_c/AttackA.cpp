/*
 * Plays one slam as a sequence. Run picks a paw, poses the cat and leaves the raise and the blow
 * to Slam, then waits attackFreeze and ends the action. WaitChain is awaited again after each
 * timed wait, so it can hold the attack back before the next step.
 */
#include "stages/stage_c/AttackA.h"

#include "engine/render/Animator.h"
#include "stages/stage_c/HandA.h"

namespace Game::StageC {

void AttackA::Act() {
  BossAction::Act();
  if (Admit(InView())) StartSequence(Run());
}

void AttackA::ActionEnd(bool cancel) {
  BossAction::ActionEnd(cancel);
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", false);
  if (HandA* l = left.Get()) l->Hide();
  if (HandA* r = right.Get()) r->Hide();
  if (Engine::GameObject* g = go.Get()) g->SetActive(false);
  // A normal end is called from Run's own last line and needs no stop; a cancel comes in the
  // middle, so Run and Slam must be stopped or the paw would still strike.
  if (cancel) StopAllCoroutines();
}

Engine::Routine AttackA::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  // Chosen once and passed on, so the paw that is raised is also the one that strikes.
  Engine::Handle<HandA> paw = Engine::Random::value() < 0.5f ? left : right;
  if (Engine::GameObject* g = go.Get()) g->SetActive(true);
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", true);
  if (Boss* b = boss.Get()) {
    b->BodyMode(1);
    b->BodyStep(1);
  }
  // Chain waits aside, the blow falls 0.35 + 0.7 = 1.05 s after the pose begins.
  co_yield Engine::WaitForSeconds{0.35f};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  Engine::Routine slam = Slam(paw, 0.7f);
  co_yield std::move(slam);
  co_yield Engine::WaitForSeconds{attackFreeze};
  Engine::WaitWhile chained3 = WaitChain();
  co_yield chained3;
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", false);
  ActionEnd(false);
}

Engine::Routine AttackA::Slam(Engine::Handle<HandA> paw, float raise) {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (HandA* p = paw.Get()) p->Show();
  co_yield Engine::WaitForSeconds{raise};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (HandA* p = paw.Get()) {
    p->Swing(true);
    p->BoxEnable();
  }
  Control::Play(audioHandBang);
}

void AttackA::Clear() {
  BossAction::Clear();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", false);
}

}  // namespace Game::StageC
