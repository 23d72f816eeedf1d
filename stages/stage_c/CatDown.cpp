#include "stages/stage_c/CatDown.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "stages/stage_c/CatHit.h"

namespace Game::StageC {

namespace {
void HeadOrder(Boss* b, int order) {
  if (Engine::SortingGroup* g = b ? b->sortHead.Get() : nullptr) g->sortingOrder = order;
}
void WeakSpot(CatHit* hit, bool on) {
  if (Engine::Collider2D* c = hit ? hit->area.Get() : nullptr) c->gameObject()->SetActive(on);
}
}  // namespace

void CatDown::Act() {
  BossAction::Act();
  Boss* b = boss.Get();
  if (!b || b->isHide) {
    Finish();
    ActionEnd(true);
    return;
  }
  StartCoroutine(Run());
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
  HeadOrder(b, 1);
  if (Engine::Animator* a = Anim()) a->SetBool("Down", true);
  WeakSpot(hit.Get(), true);
  if (withShy)
    if (Engine::GameObject* s = shy.Get()) s->SetActive(true);
  co_yield Engine::WaitForSeconds{restTime};

  if (Engine::Animator* a = Anim()) a->SetBool("Down", false);
  WeakSpot(hit.Get(), false);
  if (Engine::GameObject* s = shy.Get()) s->SetActive(false);
  if (Boss* x = boss.Get())
    if (Engine::GameObject* s = x->catShy.Get()) s->SetActive(false);
  co_yield Engine::WaitForSeconds{attackFreeze};

  ActionEnd(false);
  HeadOrder(boss.Get(), -1);
  Finish();
}

}  // namespace Game::StageC
