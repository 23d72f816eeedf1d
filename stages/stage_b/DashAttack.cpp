/*
 * Moves the boss through a chain of tweened dashes that grow faster. Run winds up, picks a random
 * first point and starts one DashTo per dash, while Update tests the contact area against the
 * hero. DashTo switches the area's collider on and off, and a landed hit hides the area's object
 * until Run shows it for the next dash.
 */
#include "stages/stage_b/DashAttack.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "engine/physics/Collider2D.h"
#include "foundation/FrameRoutine.h"
#include "foundation/SfxRap.h"

namespace Game::StageB {

using Engine::Vec2;
using Zoom = StageCamera::ZoomMode;

namespace {
void Show(Engine::Collider2D* c, bool v) {
  if (c) c->gameObject()->SetActive(v);
}
}  // namespace

// A dash of 5 units at v = 20 takes 5 * 16 / 20 = 4 s. The division needs a v other than zero.
float DashAttack::DashTime(Vec2 from, Vec2 to, float v) { return Vec2::Distance(from, to) * 16 / v; }

void DashAttack::Act() {
  BossAction::Act();
  if (points.empty()) {
    ActionEnd();
    return;
  }
  coAct = StartCoroutine(Run());
}

void DashAttack::End() {
  BossAction::End();
  Quiet();
}

// Run calls this before the recovery pose and End calls it again; repeating it changes nothing.
void DashAttack::Quiet() {
  if (SfxRap* run = audioRun.Get()) run->SetEnabled(false);
  Show(area.Get(), false);
}

Engine::Routine DashAttack::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!boss) co_return;
  StageCamera::Mode(Zoom::FullOut);
  Show(area.Get(), true);
  BodyMode(5);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{waitReady};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (!boss) co_return;

  BodyStep(2);
  if (SfxRap* run = audioRun.Get()) run->SetEnabled(true);
  int n = static_cast<int>(points.size());
  int i = Engine::Random::Range(0, n);
  float v = veocity;
  for (int dash = 0; dash < count; ++dash) {
    Engine::WaitWhile chained3 = WaitChain();
    co_yield chained3;
    if (!boss) co_return;
    StageCamera::Mode(Zoom::FullOut);
    Vec2 p = points[static_cast<size_t>(i)];
    Show(area.Get(), true);
    // Its own routine: a dash under way runs to its point even when the action is ended.
    Engine::RoutineHandle one = StartCoroutine(DashTo(p, DashTime(boss->Position(), p, v)));
    co_yield one;
    if (!boss) co_return;
    // Steps of 3 through the 8 default points visit each once, because 3 and 8 share no factor:
    // from 0 the order is 0, 3, 6, 1, 4, 7, 2, 5. A list whose length is a multiple of 3 would
    // repeat a third of its points.
    i = (i + 3) % n;
    v += accelerate;
    Control::Play(audioHitWall);
    co_yield Engine::WaitForSeconds{rest};
  }
  Engine::WaitWhile chained4 = WaitChain();
  co_yield chained4;
  if (!boss) co_return;
  Quiet();
  BodyStep(3);
  co_yield Engine::WaitForSeconds{attackFreeze};
  BodyMode(0);
  ActionEnd();
}

Engine::Routine DashAttack::DashTo(Vec2 to, float sec) {
  Boss* b = boss.Get();
  if (!b) co_return;
  if (Engine::Collider2D* a = area.Get()) a->SetEnabled(true);
  Vec2 from = b->Position();
  // A dash straight up or down, with equal x, faces right.
  if (to.x < from.x) b->FaceLeft();
  else b->FaceRight();
  Vec2 dir = (to - from).Normalized();
  Engine::Handle<Boss> self = b;
  auto tween = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(sec, [self, from, to](float t) {
    if (Boss* x = self.Get()) x->SetPosition(Vec2::Lerp(from, to, t));
  });
  co_yield tween;
  if (Engine::Collider2D* a = area.Get()) a->SetEnabled(false);
  StageCamera::Slap(dir, 2.4f, 0.15f);
}

void DashAttack::Update() {
  Engine::Collider2D* a = area.Get();
  MyHero::Hero* h = hero.Get();
  Boss* b = boss.Get();
  if (!a || !a->enabled() || !a->gameObject()->activeInHierarchy() || !h || !b || !h->Hit(b, a)) return;
  Vec2 d = (h->Position() - b->Position()).Normalized();
  float angle = CalcAngle(d);
  // The push angle keeps the sign of the hero's direction but takes a random size up to 30: with a
  // draw of 0.5, an angle of 70 becomes 15 and -70 becomes -15. At exactly 0 there is no sign to
  // keep, so either side may come up.
  if (angle != 0) angle = Engine::Random::value() * 30 * Engine::Mathf::Sign(angle);
  else angle = Engine::Random::Range(-30.f, 30.f);
  Blow(h, 0.2f, d, 0.6f, angle);
  // One hit per dash: the next dash shows the area again.
  Show(a, false);
}

}  // namespace Game::StageB
