#include "stages/stage_b/BossAction.h"

#include "battle/Control.h"
#include "battle/Hero.h"

namespace Game::StageB {

void BossAction::init() { Game::BossAction<Boss>::init(); }

void BossAction::ActionEnd() { EndTurn(false); }

void BossAction::Clear() { BodyMode(0); }

Engine::WaitWhile BossAction::WaitChain() const {
  Engine::Handle<Boss> b = boss;
  return Engine::WaitWhile{[b] { return b && b->hasChain; }};
}

void BossAction::BodyMode(int mode) const {
  if (Boss* b = boss.Get()) b->BodyMode(mode);
}

void BossAction::BodyStep(int step) const {
  if (Boss* b = boss.Get()) b->BodyStep(step);
}

bool BossAction::Strike(Engine::Collider2D* area, Engine::Vec2 direction, float force, float angle, float lag) {
  MyHero::Hero* h = hero.Get();
  Boss* b = boss.Get();
  if (!h || !b || !area || !h->Hit(b, area)) return false;
  Control::Lag(lag, 0.1f);
  // A source right on the boss gives no way to push: no push rather than a push at random.
  if (direction == Engine::Vec2::Zero()) force = 0;
  h->KnockBack(direction, force, angle);
  return true;
}

}  // namespace Game::StageB
