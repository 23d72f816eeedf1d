/*
 * Sweeps the table with one paw, or three times in turn when the cat is enraged. Run chooses the
 * course and calls Sweep for each pass, which swaps the idle paw for the sweeping one and starts
 * its swing. The boss's idle paws stay hidden while their sweeping twins are out, and Run brings
 * both back at the end.
 */
#include "stages/stage_c/AttackB.h"

#include "engine/physics/Collider2D.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/HandB.h"
#include "stages/stage_c/HandIdle.h"

namespace Game::StageC {

namespace {
// Takes null, so callers can pass a handle's Get() straight in.
void Show(Engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void AttackB::Act() {
  BossAction::Act();
  if (Admit(InView())) StartSequence(Run());
}

void AttackB::Update() {
  if (!isSwing || !isSide) return;
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* h = hero.Get();
  if (c && h && h->Hit(boss.Get(), c)) Control::Lag(0, 0.1f);
}

Engine::Routine AttackB::Sweep(bool leftPaw) {
  Boss* b = boss.Get();
  HandB* paw = (leftPaw ? left : right).Get();
  Show(paw, true);
  Show(leftPaw ? b->handLeft.Get() : b->handRight.Get(), false);
  co_yield Engine::WaitForSeconds{0.5f};
  if (HandB* p = (leftPaw ? left : right).Get()) p->Swing(b->crazy ? 0.7f : 1.f);
  Control::Play(audioSwing);
}

Engine::Routine AttackB::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  // The first paw; the other one sweeps next (r is always !l).
  bool l = Engine::Random::value() < 0.5f;
  isSide = false;
  if (Engine::GameObject* g = go.Get()) g->SetActive(true);
  if (!IsCrazy()) {
    Engine::WaitWhile chained2 = WaitChain();
    co_yield chained2;
    Engine::Routine sweep = Sweep(l);
    co_yield std::move(sweep);
    // Sweep returns as the swing starts, not when it is over, so attackFreeze is the time the
    // swing has before the paw is hidden below.
    co_yield Engine::WaitForSeconds{attackFreeze};
  } else {
    if (CatAngry* face = b->catAngry.Get()) face->Show(true);
    // Both paws take turns here, so both pairs are swapped before the first pass.
    Show(left.Get(), true);
    Show(right.Get(), true);
    Show(b->handLeft.Get(), false);
    Show(b->handRight.Get(), false);
    Engine::Handle<HandB> previous;
    for (int pass = 0; pass < 3; ++pass) {
      Engine::WaitWhile chainedPass = WaitChain();
      co_yield chainedPass;
      Engine::Routine sweep = Sweep(l);
      co_yield std::move(sweep);
      // A paw goes back once the other has begun its swing. Starting left, the passes are left,
      // right, left: the left returns in the second pass and the right in the third, and the last
      // paw is simply hidden below.
      if (HandB* p = previous.Get()) p->Back(0.7f);
      previous = l ? left : right;
      l = !l;
    }
    if (CatAngry* face = b->catAngry.Get()) face->Hide();
    co_yield Engine::WaitForSeconds{attackFreeze};
  }
  // Both courses end here, so both pairs are restored whichever paw swept.
  Show(left.Get(), false);
  Show(right.Get(), false);
  Show(b->handLeft.Get(), true);
  Show(b->handRight.Get(), true);
  ActionEnd(false);
}

}  // namespace Game::StageC
