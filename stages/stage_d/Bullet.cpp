/*
 * Moves the bullet along its direction each frame and then strikes the hero through its box.
 */
#include "stages/stage_d/Bullet.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"

namespace Game::StageD {

void Bullet::Update() {
  Engine::Vec2 d = direction * (speed * Engine::Time::deltaTime());
  Engine::Vec3 p = transform()->position();
  transform()->SetPosition({p.x + d.x, p.y + d.y, p.z});
  Engine::Collider2D* b = box.Get();
  // Switching off the box's object stops the strikes but not the flight.
  if (!b || !b->gameObject()->activeInHierarchy()) return;
  MyHero::Hero* hero = Control::Hero();
  EnemyAction::Strike(hero, nullptr, b, 0.2f, direction, 0.1f);
}

}  // namespace Game::StageD
