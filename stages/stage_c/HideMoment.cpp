/*
 * Hides the cat, waits `restTime` and shows it again, with the paws leaving first and returning
 * last.
 */
#include "stages/stage_c/HideMoment.h"

#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/HandIdle.h"

namespace Game::StageC {

void HideMoment::Act() {
  BossAction::Act();
  if (Admit(InView())) StartSequence(Run());
}

Engine::Routine HideMoment::Run() {
  Boss* b = boss.Get();
  HandIdle::SetStyle(b, HandIdle::Style::UnderTable);
  co_yield Engine::WaitForSeconds{0.2f};
  b->isHide = true;
  if (CatHide* h = b->catHide.Get()) h->Hide(0.8f);
  co_yield Engine::WaitForSeconds{0.8f};
  co_yield Engine::WaitForSeconds{restTime};
  if (CatHide* h = b->catHide.Get()) h->Show(0.8f);
  co_yield Engine::WaitForSeconds{0.5f};
  // `isHide` drops 0.5 s into the 0.8 s rise; with the default rest it has been set for 2.3 s.
  b->isHide = false;
  HandIdle::SetStyle(b, HandIdle::Style::OnTable);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(true);
}

}  // namespace Game::StageC
