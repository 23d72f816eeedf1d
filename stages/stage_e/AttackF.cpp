/*
 * Moves the boss to the centre, picks a random facing and slashes in alternate directions. Run
 * opens and closes a time window with hasSlash, and Update strikes through whichever areas are
 * active while it is open. The areas are only ever switched off here, in Clear.
 */
#include "stages/stage_e/AttackF.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

namespace Game::StageE {

void AttackF::Act() {
  BossAction::Act();
  StartSequence(Run());
}

Engine::Routine AttackF::Run() {
  Engine::Handle<Boss> x = boss;
  if (!x) co_return;
  if (Chained()) co_yield WaitChain();
  {
    Engine::Routine step = MoveTo({0, 0});
    co_yield std::move(step);
  }
  if (!x) co_return;
  if (Engine::Random::value() < 0.5f) x->FaceRight();
  else x->FaceLeft();
  if (Chained()) co_yield WaitChain();
  BodyMode(6);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{0.62f};
  if (Chained()) co_yield WaitChain();
  BodyStep(2);
  co_yield Engine::WaitForSeconds{0.22f};

  // With timeMultiple at 1, the slashes take 2 x (0.37 + 0.3) = 1.34 s normally and 3 x (0.37 +
  // 0.1) = 1.41 s when enraged.
  int n = x->crazy ? 3 : 2;
  float rest = x->crazy ? 0.1f : 0.3f;
  for (int i = 0; i < n; ++i) {
    if (Chained()) co_yield WaitChain();
    if (!x) co_return;
    BodyStep(3);
    if (Engine::Animator* a = BodyAnimator()) a->SetTrigger("Slash");
    hasSlash = true;
    co_yield Engine::WaitForSeconds{0.37f};
    hasSlash = false;
    co_yield Engine::WaitForSeconds{rest * timeMultiple};
    if (!x) co_return;
    // The turn also follows the last slash: two slashes leave the boss facing as it began, three
    // leave it facing the other way.
    if (x->FacingRight()) x->FaceLeft();
    else x->FaceRight();
  }
  if (Chained()) co_yield WaitChain();
  BodyStep(4);
  co_yield Engine::WaitForSeconds{0.55f};
  if (Chained()) co_yield WaitChain();
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

void AttackF::Update() {
  if (!hasSlash) return;
  for (const auto& handle : box) {
    Engine::Collider2D* area = handle.Get();
    if (area && area->gameObject()->activeInHierarchy()) Strike(hero.Get(), boss.Get(), area, 0, ToHero(), 0.4f);
  }
}

// The flag must go down as well as the areas, because an interrupted Run never reaches the line
// that lowers it.
void AttackF::Clear() {
  BossAction::Clear();
  hasSlash = false;
  for (const auto& handle : box)
    if (Engine::Collider2D* area = handle.Get()) area->gameObject()->SetActive(false);
}

}  // namespace Game::StageE
