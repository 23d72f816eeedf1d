#include "battle/Soul.h"

#include <cmath>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/ui/StageUI.h"
#include "battle/ui/UiSouls.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"

using Engine::Vec2;
using Engine::Vec3;

namespace Game {

namespace {
// `from` turned toward `to` by at most `maxRadians`, normalised.
Vec2 TurnToward(Vec2 from, Vec2 to, float maxRadians) {
  if (to.Magnitude() == 0) return from.Normalized();
  if (from.Magnitude() == 0) return to.Normalized();
  float a = std::atan2(from.y, from.x);
  float b = std::atan2(to.y, to.x);
  float d = std::remainder(b - a, 2 * Engine::Mathf::PI);
  if (std::fabs(d) > maxRadians) d = d > 0 ? maxRadians : -maxRadians;
  return {std::cos(a + d), std::sin(a + d)};
}
}  // namespace

void Soul::Drop(Vec2 dir) {
  // Copies of the (inactive) template are woken here, so a drop always flies.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  StopAllCoroutines();
  circle = GetComponent<Engine::CircleCollider2D>();
  Vec3 a = transform()->localPosition();
  hop_.Begin(this, a, a + Vec3{dir.x, dir.y, 0});
  // The hop lives in the pickup, and its routines stop before the pickup goes: the wait is lent
  // to the routine (a pointer that owns nothing), so starting it allocates no block for it.
  StartCoroutine(Engine::WaitPtr(Engine::WaitPtr(), &hop_));
  flyDir = dir;
  StartCoroutine(Fly());
}

// As a tween over `dropThrow` seconds of game time: the start at once, then each frame the
// elapsed fraction, then the end.
void Soul::Hop::Begin(Soul* soul, Vec3 from, Vec3 to) {
  soul_ = soul;
  duration_ = soul->dropThrow;
  from_ = from;
  to_ = to;
  timer_ = 0;
  At(0);
}

bool Soul::Hop::KeepWaiting() {
  if (timer_ < duration_) {
    timer_ += Engine::Time::deltaTime();
    At(Engine::Mathf::Clamp01(timer_ / duration_));
    return true;
  }
  At(1);
  return false;
}

void Soul::Hop::At(float t) {
  if (Engine::Transform* m = soul_->soulMover.Get()) m->SetLocalPosition({0, soul_->jumper.Evaluate(t) * soul_->heigth, 0});
  soul_->transform()->SetLocalPosition(Vec3::Lerp(from_, to_, t));
}

bool Soul::TouchesHero() const {
  MyHero::Hero* hero = Control::Hero();
  Engine::BoxCollider2D* box = hero ? hero->box.Get() : nullptr;
  Engine::CircleCollider2D* own = circle.Get();
  if (!box || !own) return false;
  return Engine::Physics2D::Distance(box, own).isOverlapped;
}

Engine::Routine Soul::Fly() {
  co_yield Engine::WaitForSeconds{dropThrow * 0.7f};
  if (Engine::ParticleSystem* p = particle.Get()) p->Play(true);
  co_yield Engine::WaitForSeconds{dropThrow * 0.3f};
  co_yield Engine::WaitForSeconds{0.5f};

  float deadline = Engine::Time::time() + kFlightLimit;
  bool first = true;
  while (true) {
    co_yield Engine::WaitForEndOfFrame{};
    if (Engine::Time::time() >= deadline || TouchesHero()) break;
    float dt = Engine::Time::deltaTime();
    if (!first) {
      flySpeed += dt;
      rotateSpeed += dt;
    }
    first = false;
    if (MyHero::Hero* hero = Control::Hero()) {
      Vec3 p = transform()->position();
      Vec2 toHero = hero->Position() - Vec2{p.x, p.y};
      flyDir = TurnToward(flyDir, toHero, rotateSpeed * dt);
    }
    Vec2 step = flyDir * (flySpeed * dt);
    transform()->Translate({step.x, step.y, 0});
  }
  Credit();
}

void Soul::Credit() {
  if (StageUI* ui = Control::UI())
    if (UiSouls* souls = ui->souls.Get()) souls->Get(count);
  Engine::Destroy(gameObject());
}

}  // namespace Game
