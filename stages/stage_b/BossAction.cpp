/*
 * Small helpers the boss's attacks share: pose changes do nothing once the boss handle is empty.
 */
#include "stages/stage_b/BossAction.h"

#include "battle/Control.h"
#include "battle/Hero.h"

namespace Game::StageB {

void BossAction::init() { Game::BossAction<Boss>::init(); }

void BossAction::ActionEnd() { EndTurn(false); }

void BossAction::Clear() { BodyMode(0); }

Engine::WaitWhile BossAction::WaitChain() const {
  // The predicate owns a copy of the handle, and the wait ends at once when the boss is gone.
  Engine::Handle<Boss> b = boss;
  return Engine::WaitWhile{[b] { return b && b->hasChain; }};
}

void BossAction::BodyMode(int mode) const {
  if (Boss* b = boss.Get()) b->BodyMode(mode);
}

void BossAction::BodyStep(int step) const {
  if (Boss* b = boss.Get()) b->BodyStep(step);
}

}  // namespace Game::StageB
