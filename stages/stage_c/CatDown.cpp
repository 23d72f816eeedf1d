/*
 * Runs the stun from its gate to its release. Run lays the cat down with the weak spot open, waits
 * restTime, closes up and waits attackFreeze before ending the action. Run, Clear and a refused
 * Act all go through Finish, because a leftover isDown would block later stuns.
 */
#include "stages/stage_c/CatDown.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "stages/stage_c/CatHit.h"

namespace Game::StageC {

namespace {
void WeakSpot(CatHit* hit, bool on) {
  if (Engine::Collider2D* c = hit ? hit->area.Get() : nullptr) c->gameObject()->SetActive(on);
}
}  // namespace

void CatDown::Act() {
  BossAction::Act();
  if (!InView()) Finish();  // a refused stun frees the next request
  if (Admit(InView())) StartSequence(Run());
}

void CatDown::Clear() {
  BossAction::Clear();
  if (Engine::Animator* a = Anim()) a->SetBool("Down", false);
  WeakSpot(hit.Get(), false);
  // Repeating Finish after a normal end is harmless, since it only switches the faces off and
  // lowers the flag.
  Finish();
}

void CatDown::Finish() {
  if (Engine::GameObject* s = shy.Get()) s->SetActive(false);
  if (Boss* b = boss.Get()) {
    if (Engine::GameObject* s = b->catShy.Get()) s->SetActive(false);
    b->isDown = false;
  }
}

Engine::Routine CatDown::Run() {
  Boss* b = boss.Get();
  b->HeadOrder(1);
  if (Engine::Animator* a = Anim()) a->SetBool("Down", true);
  WeakSpot(hit.Get(), true);
  if (withShy)
    if (Engine::GameObject* s = shy.Get()) s->SetActive(true);
  co_yield Engine::WaitForSeconds{restTime};

  if (Engine::Animator* a = Anim()) a->SetBool("Down", false);
  WeakSpot(hit.Get(), false);
  if (Engine::GameObject* s = shy.Get()) s->SetActive(false);
  // The boss is fetched again after each wait, as it may have gone meanwhile.
  if (Boss* x = boss.Get())
    if (Engine::GameObject* s = x->catShy.Get()) s->SetActive(false);
  // isDown stays true through this pause, so no new stun is granted while the cat gets up.
  co_yield Engine::WaitForSeconds{attackFreeze};

  ActionEnd(false);
  if (Boss* x = boss.Get()) x->HeadOrder(-1);
  Finish();
}

}  // namespace Game::StageC
