/*
 * Sends the boss across the arena in sword dashes: one from where it stands, more from outside,
 * then a shorter one back in. Run sets the ends a and b before each Spike, either through Straight
 * or directly, and Spike flies between them. While Spike keeps checkSword raised, Update strikes
 * at the hero on each frame.
 */
#include "stages/stage_e/AttackB.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "foundation/FrameRoutine.h"

namespace Game::StageE {

using Engine::Vec2;

void AttackB::Act() {
  BossAction::Act();
  StartSequence(Run());
}

void AttackB::Straight() {
  Boss* x = boss.Get();
  if (!x) return;
  a = x->Position() + Vec2{0, -offY};
  // The end shares the start's height, so the dash is level. Facing picks the side, so turn the
  // boss before calling Straight.
  b = {x->FacingRight() ? 20.f : -20.f, a.y};
}

Vec2 AttackB::GetOutside() const {
  Boss* x = boss.Get();
  MyHero::Hero* h = hero.Get();
  float bx = x ? x->Position().x : 0;
  float hy = h ? h->Position().y : 0;
  // The boss re-enters from the side it is already on: after a dash that ended at x 20, the next
  // one starts at 20.
  return {bx < 0 ? -20.f : 20.f, hy - offY};
}

Vec2 AttackB::ReturnPoint(Vec2 from, float r) {
  float length = from.Magnitude();
  float side = length > 0 ? from.x / length : 0;
  // The end lies slightly past the centre, on the far side: from (20, 3) with r = 2 the side is
  // about 0.99 and the result about (-1.98, 3). A zero vector gives side 0 instead of a division
  // by zero.
  return {-side * r, from.y};
}

Engine::Routine AttackB::Spike() {
  Engine::Handle<Boss> x = boss;
  if (Chained()) co_yield WaitChain();
  if (!x) co_return;
  checkSword = true;
  if (Engine::Collider2D* s = boxSword.Get()) s->gameObject()->SetActive(true);
  float v = x->crazy ? speed * 1.35f : speed;
  // Copied so that the dash keeps its line even if a and b are set again.
  Vec2 from = a, to = b;
  auto dash = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(Vec2::Distance(from, to) / v, [x, from, to](float t) {
    if (Boss* y = x.Get()) y->SetPosition(Vec2::Lerp(from, to, t));
  });
  co_yield dash;
  checkSword = false;
  if (Engine::Collider2D* s = boxSword.Get()) s->gameObject()->SetActive(false);
}

Engine::Routine AttackB::Run() {
  Engine::Handle<Boss> x = boss;
  if (!x) co_return;
  if (Chained()) co_yield WaitChain();
  BodyMode(2);
  FaceHero();
  BodyStep(1);
  // The line is fixed before the wind-up, so the first dash does not follow a hero who changes
  // sides in the meantime.
  Straight();
  x->insideKeep = false;
  co_yield Engine::WaitForSeconds{0.5f};
  Control::Play(sfxReadyHold);
  co_yield Engine::WaitForSeconds{waitFirst * timeMultiple};

  if (Chained()) co_yield WaitChain();
  Control::Play(audioDashStart);
  BodyStep(2);
  co_yield Engine::WaitForSeconds{0.1f};
  if (Chained()) co_yield WaitChain();
  Control::Play(audioDashSword);
  {
    Engine::Routine step = Spike();
    co_yield std::move(step);
  }
  if (!x) co_return;

  int n = x->crazy ? 3 : 1;
  float rest = (x->crazy ? 0.3f : 0.7f) * timeMultiple;
  co_yield Engine::WaitForSeconds{rest};
  for (int i = 0; i < n; ++i) {
    if (Chained()) co_yield WaitChain();
    if (!x) co_return;
    x->SetPosition(GetOutside());
    FaceHero();
    // Straight reads the position and the facing, so it has to come after both calls above.
    Straight();
    Control::Play(audioDashSword);
    {
      Engine::Routine step = Spike();
      co_yield std::move(step);
    }
    co_yield Engine::WaitForSeconds{rest};
  }

  if (Chained()) co_yield WaitChain();
  if (!x) co_return;
  a = GetOutside();
  b = ReturnPoint(a, Engine::Random::Range(0.f, 2.f));
  // The boss faces its direction of travel here, not the hero.
  if (b.x < a.x) x->FaceLeft();
  else x->FaceRight();
  Control::Play(audioDashSword);
  {
    Engine::Routine step = Spike();
    co_yield std::move(step);
  }

  if (Chained()) co_yield WaitChain();
  BodyStep(3);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  BodyStep(4);
  co_yield Engine::WaitForSeconds{0.6f};
  if (Chained()) co_yield WaitChain();
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

void AttackB::Update() {
  if (!checkSword) return;
  Engine::Collider2D* s = boxSword.Get();
  MyHero::Hero* h = hero.Get();
  if (!s || !h) return;
  // From the sword's centre towards the hero, so the strike points away from the blade.
  Vec2 d = (h->Position() - Vec2(s->bounds().center)).Normalized();
  Strike(h, boss.Get(), s, 0, d, 0.4f);
}

void AttackB::Clear() {
  BossAction::Clear();
  // A sequence stopped in mid-dash does not reach Spike's closing lines, and Update would go on
  // striking without this.
  checkSword = false;
  if (Engine::Collider2D* s = boxSword.Get()) s->gameObject()->SetActive(false);
}

}  // namespace Game::StageE
