#include "stages/stage_c/CatBall.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"

namespace Game::StageC {

bool CatBall::HitHero() {
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* hero = Control::Hero();
  if (!c || !hero || !hero->Hit(nullptr, c)) return false;
  Control::Lag(0, 0.1f);
  Engine::Vec2 from = c->bounds().center;
  hero->KnockBack((hero->Position() - from).Normalized(), 0.4f, 0);
  return true;
}

}  // namespace Game::StageC
