/*
 * Strikes the hero through the ball's box, pushing away from the box's centre; without a box
 * nothing lands.
 */
#include "stages/stage_c/CatBall.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"

namespace Game::StageC {

bool CatBall::HitHero() {
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* hero = Control::Hero();
  return c && EnemyAction::Strike(hero, nullptr, c, 0, EnemyAction::Away(hero, c->bounds().center), 0.4f);
}

}  // namespace Game::StageC
