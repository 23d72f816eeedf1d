/*
 * Turns and scales the paw once, then moves it along `dir` each frame and tests the hero where it
 * has arrived. With the default 10 units per second and 0.7 s it travels about 7 units.
 */
#include "stages/stage_c/HandC.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "foundation/AlphaGroup.h"

namespace Game::StageC {

using Engine::Vec2;

void HandC::Start() {
  if (::AlphaGroup* a = alpha.Get()) a->FadeIn(0.3f);
  // The angle is measured from straight down: a `dir` of (0, -1) gives 0.
  transform()->SetLocalRotation(Vec2::SignedAngle({0, -1}, dir));
  transform()->SetLocalScale({scale, scale, scale});
}

void HandC::Update() {
  life -= Engine::Time::deltaTime();
  if (life <= 0) {
    Engine::Destroy(gameObject());
    return;
  }
  Engine::Vec3 step{dir.x * fly * Engine::Time::deltaTime(), dir.y * fly * Engine::Time::deltaTime(), 0};
  transform()->SetPosition(transform()->position() + step);
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* hero = Control::Hero();
  Engine::Vec3 p = transform()->position();
  EnemyAction::Strike(hero, Control::Boss(), c, 0, EnemyAction::Away(hero, {p.x, p.y}), 0.4f);
}

}  // namespace Game::StageC
