/*
 * Takes the giant ball through a fall, a wait on the ground and one batted flight. Landing
 * subscribes to the hub's hero attack event; a strike that overlaps the ball leads to HitBall,
 * whose raycast picks HitTheHead or HitAndFly. The flights are timed callbacks holding a handle to
 * the ball, so they do nothing once it is gone. A head hit goes on to HitAndBounce, and both ways
 * end with the ball's object destroyed.
 */
#include "stages/stage_c/BigBall.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_c/Boss.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

namespace {
// Keeps z, so moving the ball in the plane doesn't change its depth.
void SetPos(Engine::Component* c, Vec2 p) {
  Engine::Vec3 q = c->transform()->position();
  c->transform()->SetPosition({p.x, p.y, q.z});
}
Vec2 Pos(const Engine::Component* c) {
  Engine::Vec3 q = c->transform()->position();
  return {q.x, q.y};
}
}  // namespace

// Resetting `fall` makes the ball start from rest each time.
void BigBall::Fall(Vec2 to) {
  a = Pos(this);
  b = to;
  fall = 0;
  letFall = true;
}

void BigBall::Update() {
  if (!letFall) return;
  // The step itself grows, so the ball speeds up: with `fallSpeed` 1 and frames of 0.02 s it drops
  // 0.02, then 0.04, then 0.06.
  fall += fallSpeed * Engine::Time::deltaTime();
  a = a + Vec2{0, -fall};
  // Tested before the position is written, so an overshoot is never shown: a step to 0.7 with the
  // target at 1 puts the ball at 1.
  if (a.y < b.y) {
    Control::Play(audioLand);
    letFall = false;
    onLand = true;
    // Subscribing here and not in Fall means that strikes at a ball still in the air do nothing.
    Listen(true);
    a = b;
    SetPos(this, a);
    HitHero();
    return;
  }
  SetPos(this, a);
}

// Any old listener is removed first, so the ball holds at most one. 0 stands for no listener.
void BigBall::Listen(bool on) {
  Control* hub = Control::Share();
  if (listener && hub) hub->onHeroAttack.RemoveListener(listener);
  listener = 0;
  if (!on || !hub) return;
  // The hub may outlive the ball, so the callback keeps a handle and not `this`.
  Engine::Handle<BigBall> self(this);
  listener = hub->onHeroAttack.AddListener([self] {
    if (BigBall* ball = self.Get()) ball->OnHeroAttack();
  });
}

void BigBall::OnDestroy() { Listen(false); }

void BigBall::OnHeroAttack() {
  MyHero::Hero* hero = Control::Hero();
  Engine::Collider2D* strike = hero ? hero->attackCollider.Get() : nullptr;
  Engine::Collider2D* ball = box.Get();
  if (!strike || !ball) return;
  if (!strike->Distance(ball).isOverlapped) return;
  Engine::BoxCollider2D* heroBox = hero->box.Get();
  // The direction runs from the middle of the hero's box to the middle of the ball, so where the
  // hero stands steers the shot.
  Vec2 from = heroBox ? Vec2(heroBox->bounds().center) : hero->Position();
  Vec2 to = ball->bounds().center;
  HitBall((to - from).Normalized());
  Control::Play(sfxHitBall);
  // One bat per ball: later strikes no longer reach it.
  Listen(false);
}

void BigBall::HitBall(Vec2 dir) {
  Boss* cat = dynamic_cast<Boss*>(Control::Boss());
  // The head colliders are on just for the raycast below and off again before HitBall returns. The
  // ball's own box goes off and stays off for the flight.
  for (Engine::Collider2D* head : {cat ? cat->frontHead.Get() : nullptr, cat ? cat->sideHead.Get() : nullptr})
    if (head) head->gameObject()->SetActive(true);
  if (Engine::Collider2D* ball = box.Get()) ball->gameObject()->SetActive(false);
  MyHero::Hero* hero = Control::Hero();
  Engine::BoxCollider2D* heroBox = hero ? hero->box.Get() : nullptr;
  Vec2 from = heroBox ? Vec2(heroBox->bounds().center) : Pos(this);
  bool toHead = false;
  // The line starts at the hero's middle, not at the ball, and reaches 50 units.
  for (const Engine::RaycastHit2D& h :
       Engine::Physics2D::RaycastAll(from, dir, 50, Engine::LayerMask::GetMask({"Logic"}))) {
    const Engine::Collider2D* c = h.collider.Get();
    if (c && cat && (c == cat->frontHead.Get() || c == cat->sideHead.Get())) {
      toHead = true;
      break;  // one strike, one flight, however many head colliders the line crosses
    }
  }
  if (toHead) HitTheHead();
  else HitAndFly(dir, 20);
  for (Engine::Collider2D* head : {cat ? cat->frontHead.Get() : nullptr, cat ? cat->sideHead.Get() : nullptr})
    if (head) head->gameObject()->SetActive(false);
}

void BigBall::HitTheHead() {
  Boss* cat = dynamic_cast<Boss*>(Control::Boss());
  Vec2 from = Pos(this);
  Engine::Transform* target = cat ? cat->frontBallHit.Get() : nullptr;
  // Without a target point the ball hops in place, since `to` equals `from`.
  Vec2 to = target ? Vec2(target->position()) : from;
  Vec2 d = (to - from).Normalized();
  Engine::Handle<BigBall> self(this);
  Engine::Handle<Boss> boss(cat);
  StartCoroutine(std::make_shared<FrameRoutine>(
      0.7f,
      [self, from, to](float t) {
        if (BigBall* ball = self.Get()) {
          // A straight line from start to target, with the bounce curve adding height on top.
          Vec2 p = Vec2::Lerp(from, to, t);
          SetPos(ball, p + Vec2{0, ball->bounce.Evaluate(t) * ball->jump});
        }
      },
      [self, boss, d] {
        BigBall* ball = self.Get();
        if (!ball) return;
        Control* hub = Control::Share();
        Boss* b = boss.Get();
        // HitBoss stands last in the test below, so the strike isn't dealt when an earlier
        // condition fails. The ball bounces off either way.
        MyHero::Hero* hero = Control::Hero();
        // Too late once the battle is decided or the cat is dead: no second death, no second win.
        if (hub && !hub->BattleEnd() && b && !b->isDead && hero && hero->HitBoss()) b->CatDown(true);
        ball->HitAndBounce(d);
      }));
}

// The ball leaves on the side it was flying toward, 40 to 50 degrees above the horizontal: at 45
// degrees the 3.5 units carry it about 2.5 out and 2.5 up.
void BigBall::HitAndBounce(Vec2 dir) {
  bool left = dir.x <= 0;
  Vec2 base = left ? Vec2{-1, 0} : Vec2{1, 0};
  float angle = left ? Engine::Random::Range(-50.f, -40.f) : Engine::Random::Range(40.f, 50.f);
  Vec2 v = Extensions::Rotate(base, angle);
  Vec2 from = Pos(this);
  Vec2 to = from + v * 3.5f;
  Engine::Handle<BigBall> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      0.35f,
      [self, from, to](float t) {
        BigBall* ball = self.Get();
        if (!ball) return;
        SetPos(ball, Vec2::Lerp(from, to, t) + Vec2{0, ball->bounce.Evaluate(t) * ball->hitFly});
        if (::AlphaGroup* g = ball->alpha.Get()) g->Set(1 - t);
      },
      [self] {
        if (BigBall* ball = self.Get()) Engine::Destroy(ball->gameObject());
      }));
}

void BigBall::HitAndFly(Vec2 dir, float dis) {
  Vec2 from = Pos(this);
  // `dir` must have length 1 for `dis` to be the real distance; OnHeroAttack normalises it.
  Vec2 to = from + dir * dis;
  Engine::Handle<BigBall> self(this);
  StartCoroutine(std::make_shared<FrameRoutine>(
      0.7f,
      [self, from, to](float t) {
        if (BigBall* ball = self.Get())
          SetPos(ball, Vec2::Lerp(from, to, t) + Vec2{0, ball->bounce.Evaluate(t) * ball->jump});
      },
      [self] {
        BigBall* ball = self.Get();
        if (!ball) return;
        // The destruction is delayed by the same 0.3 s as the fade, so the ball is not cut off
        // half faded.
        if (::AlphaGroup* g = ball->alpha.Get()) g->FadeOut(0.3f);
        Engine::Destroy(ball->gameObject(), 0.3f);
      }));
}

}  // namespace Game::StageC
