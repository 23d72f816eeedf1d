#include "battle/Soul.h"

#include <cmath>
#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/ui/StageUI.h"
#include "battle/ui/UiSouls.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;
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
  Vec3 b = a + Vec3{dir.x, dir.y, 0};
  Engine::Handle<Soul> self = this;
  StartCoroutine(std::make_shared<FrameRoutine>(dropThrow, [self, a, b](float t) {
    Soul* s = self.Get();
    if (!s) return;
    if (Engine::Transform* m = s->soulMover.Get()) m->SetLocalPosition({0, s->jumper.Evaluate(t) * s->heigth, 0});
    s->transform()->SetLocalPosition(Vec3::Lerp(a, b, t));
  }));
  flyDir = dir;
  StartCoroutine(Fly());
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
