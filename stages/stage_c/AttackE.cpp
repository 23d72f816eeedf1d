/*
 * Plays the floor smash in timed steps: the paws rise under an angry face, slam, the floor piece
 * drops a second later, and the cat is sent down to come back at the new level. The floor's `next`
 * index decides whether there is anything to smash, and Boss reads the same index as the floor
 * level. The chain is waited for before the rise, before the slam and before the end.
 */
#include "stages/stage_c/AttackE.h"

#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "foundation/Shake.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/FloorC.h"
#include "stages/stage_c/HandA.h"
#include "stages/stage_c/Stage.h"

namespace Game::StageC {

void AttackE::Act() {
  BossAction::Act();
  Boss* b = boss.Get();
  FloorC* floor = b ? b->Floor() : nullptr;
  // With two pieces in `falls`, a `next` of 0 or 1 starts the smash and 2 ends the action at once.
  if (floor && floor->next < static_cast<int>(floor->falls.size())) StartSequence(Run());
  else ActionEnd(false);
}

Engine::Routine AttackE::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  Boss* b = boss.Get();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", true);
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  if (CatAngry* face = b->catAngry.Get()) face->Show(true);
  // Boss::Update would otherwise fire the wink in the middle of the angry face; winking comes back
  // with the slam.
  b->shouldWink = false;
  if (::Shake* s = b->catShake.Get()) s->Run(1);
  if (Engine::GameObject* g = go.Get()) g->SetActive(true);
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->Show();
  co_yield Engine::WaitForSeconds{2};

  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->BoxEnable();
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->Swing(true);
  if (Engine::Animator* a = Anim()) a->SetTrigger("Swing");
  StageCamera::Shake(1, 1, 0, 360);
  if (CatAngry* face = b->catAngry.Get()) face->Show(false);
  b->shouldWink = true;
  Control::Play(audioHandBang);
  if (FloorC* floor = b->Floor()) floor->PlaySmoke();
  co_yield Engine::WaitForSeconds{1};

  if (FloorC* floor = b->Floor()) floor->Fall();
  Control::Play(audioLandDrop);
  co_yield Engine::WaitForSeconds{1.5f};

  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", false);
  StageCamera::Mode(StageCamera::ZoomMode::Normal);
  for (HandA* paw : {left.Get(), right.Get()})
    if (paw) paw->Hide();
  if (CatAngry* face = b->catAngry.Get()) face->Hide();
  if (Engine::GameObject* g = go.Get()) g->SetActive(false);
  co_yield Engine::WaitForEndOfFrame{};

  // Forced, since StandFront would skip a cat that already stands in front, and after the drop it
  // has to duck in any case.
  b->StandFit(true);
  if (StageC::Stage* s = b->StageObject()) s->ZoomCamera();
  Engine::WaitWhile chained3 = WaitChain();
  co_yield chained3;
  ActionEnd(false);
}

// Run drops the pose only after the floor piece has fallen, so an action stopped earlier relies on
// this.
void AttackE::Clear() {
  BossAction::Clear();
  if (Engine::Animator* a = Anim()) a->SetBool("AttackA", false);
}

}  // namespace Game::StageC
