/*
 * Moves a ball through phases that Update picks from goFly and dead: still until GoGoFly, then
 * flight while life lasts, then a shrink that ends in destruction. Ready, awaited by the thrower
 * beforehand, grows the ball and enables the component.
 */
#include "battle/BlackBall.h"

#include <cmath>
#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "foundation/FrameRoutine.h"
#include "foundation/SfxRap.h"

namespace Game {

using Engine::Vec2;

Vec2 BlackBall::RotateTowards(Vec2 current, Vec2 target, float maxRadians) {
  float length = current.Magnitude();
  if (length == 0 || target.SqrMagnitude() == 0) return current;
  float from = std::atan2(current.y, current.x);
  // remainder brings the difference into -pi to pi, so the ball turns the shorter way: from 170 to
  // -170 degrees, the raw -340 becomes +20.
  float delta = std::remainder(std::atan2(target.y, target.x) - from, 2 * Engine::Mathf::PI);
  float turn = Engine::Mathf::Clamp(delta, -maxRadians, maxRadians);
  return Vec2{std::cos(from + turn), std::sin(from + turn)} * length;
}

Engine::Routine BlackBall::Ready() {
  // Run by the thrower: the ball may be gone after any wait.
  Engine::Handle<BlackBall> self = this;
  transform()->SetLocalScale({0, 0, 1});
  auto grow = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(scaleTime, [self](float t) {
    if (BlackBall* b = self.Get()) {
      float s = b->scaleCurve.Evaluate(t);
      b->transform()->SetLocalScale({s, s, 1});
    }
  });
  co_yield grow;
  if (BlackBall* b = self.Get()) b->SetEnabled(true);
}

void BlackBall::GoGoFly() {
  goFly = true;
  Control::Play(sfxStart);
}

void BlackBall::Update() {
  if (!goFly) return;
  float dt = Engine::Time::deltaTime();
  float now = Engine::Time::time();
  Vec2 here = transform()->position();
  MyHero::Hero* h = Control::Hero();

  if (!dead) {
    life -= dt;
    // In the frame where life runs out the ball neither moves nor strikes; it only switches to the
    // shrink.
    if (life > 0) {
      if (followHero && h) direction = RotateTowards(direction, (h->Position() - here).Normalized(), speedRotate * dt);
      transform()->Translate(Engine::Vec3(direction * (speedFly * dt)));
      // A hit does not stop the ball.
      Engine::Collider2D* area = box.Get();
      // The position is read again because Translate has just moved the ball, leaving `here` one
      // step behind.
      Vec2 away = EnemyAction::Away(h, Vec2(transform()->position()));
      if (couldDamage && EnemyAction::Strike(h, Control::Boss(), area, 0, away, 0.8f, 25)) hit.Invoke();
      return;
    }
    // The end: raised once; the ball shrinks away over 0.3 s.
    dead = true;
    deadA = now;
    deadB = now + 0.3f;
    end.Invoke();
    if (SfxRap* sound = audioFlying.Get()) sound->SetEnabled(false);
    return;
  }
  if (now < deadB) {
    transform()->Translate(Engine::Vec3(direction * (speedFly * dt)));
    // Falls from 1 towards 0: with 0.1 s left of the 0.3 s, the scale is a third. The ball keeps
    // drifting meanwhile but no longer strikes.
    float k = (deadB - now) / (deadB - deadA);
    transform()->SetLocalScale({k, k, k});
  } else {
    Engine::Destroy(gameObject());
  }
}

}  // namespace Game
