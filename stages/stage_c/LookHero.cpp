/*
 * Each frame asks the virtual Look for a target offset and eases the eyeballs' local position
 * toward it.
 */
#include "stages/stage_c/LookHero.h"

#include "battle/Control.h"
#include "battle/Hero.h"

namespace Game::StageC {

using Engine::Vec2;

Vec2 LookHero::Look(Vec2 point) {
  Engine::Vec3 p = transform()->position();
  return (point - Vec2{p.x, p.y}).Normalized();
}

void LookHero::Update() {
  MyHero::Hero* hero = Control::Hero();
  Vec2 target = hero ? Look(hero->Position()) : Vec2{0, 0};
  lookTarget = target;
  // SmoothDamp keeps its speed in `lookVelocity` between frames, so nothing else should write it.
  lookCurrent = Vec2::SmoothDamp(lookCurrent, target, lookVelocity, smoothTime, Engine::Time::deltaTime());
  if (Engine::Transform* e = eyeBalls.Get()) e->SetLocalPosition({lookCurrent.x, lookCurrent.y, 0});
}

}  // namespace Game::StageC
