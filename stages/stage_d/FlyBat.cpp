/*
 * Moves a bat along a generated spline or, without one, straight along its heading. SplineGenerate
 * builds the path and zeroes tmE; the next Step sees that, has SplineDistance time the path, and
 * from then on places the bat by the clock between tmS and tmE. Speed and heading are stored on
 * the bat, so its flight components share them.
 */
#include "stages/stage_d/FlyBat.h"

#include <memory>

#include "battle/Control.h"
#include "engine/render/Spline.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/Boss.h"

namespace Game::StageD {

using Engine::Vec2;
using Engine::Vec3;

float FlyBat::Speed() const { return bat ? bat->flySpeed : 0; }
void FlyBat::Speed(float value) {
  if (Bat* b = bat.Get()) b->flySpeed = value;
}
Vec2 FlyBat::Direction() const { return bat ? bat->direction : Vec2{}; }
void FlyBat::Direction(Vec2 value) {
  if (Bat* b = bat.Get()) b->direction = value;
}

bool FlyBat::ShouldEnd() const {
  if (spline) return Engine::Time::time() >= tmE;
  Vec2 p = bat ? bat->Position() : Vec2{};
  return p.x <= -10 || p.x >= 10 || p.y <= -10 || p.y >= 10;
}

void FlyBat::PlaceOn(const Engine::BezierSpline* path, float f) const {
  Bat* b = bat.Get();
  if (!b || !path) return;
  Vec3 p = path->GetPoint(f);
  b->transform()->SetPosition({p.x, p.y, 0});
}

void FlyBat::Step() {
  if (isEnd) return;
  Bat* b = bat.Get();
  if (!b) return;
  if (Engine::BezierSpline* path = spline.Get()) {
    // The path must be timed before ShouldEnd is asked, since that compares the clock with tmE.
    if (tmE <= tmS) SplineDistance();
    // A path of no length is over as soon as it starts.
    float f = tmE > tmS ? Engine::Mathf::InverseLerp(tmS, tmE, Engine::Time::time()) : 1;
    PlaceOn(path, f);
    if (f >= 1) {
      tmE = 0;
      // The spline is gone from here on, so the base ShouldEnd below judges by the bat's position,
      // and later steps fly straight.
      DestroySpline();
    }
  } else {
    Vec2 d = Direction() * (Speed() * Engine::Time::deltaTime());
    Vec3 p = b->transform()->position();
    b->transform()->SetPosition({p.x + d.x, p.y + d.y, p.z});
  }
  isEnd = ShouldEnd();
}

void FlyBat::SplineGenerate(Vec2 to, int anchor, float range) {
  DestroySpline();
  Bat* b = bat.Get();
  if (!b) return;
  auto* boss = dynamic_cast<StageD::Boss*>(Control::Boss());
  BatsWorld* world = boss ? boss->batsWorld.Get() : nullptr;
  // Parented to the bats' world and not to the bat, whose movement would drag the path along.
  Engine::GameObject* go = Engine::GameObject::Create("[Spline]", world ? world->transform() : nullptr);
  auto* path = go->AddComponent<Engine::BezierSpline>();
  spline = path;
  // Starts at 2 because a fresh path already has two anchors: asking for 3 adds one.
  for (int i = 2; i < anchor; ++i) path->AddAnchor();
  int n = path->anchorCount();
  Vec2 from = b->Position();
  path->SetAnchorPosition(0, {from.x, from.y, 0});
  path->SetAnchorPosition(n - 1, {to.x, to.y, 0});
  // Interior anchors added to a fresh path sit along its last segment until they are placed.
  for (int i = 1; i < n - 1; ++i) path->SetAnchorPosition(i, Vec3::Lerp(Vec3(from), Vec3(to), static_cast<float>(i) / static_cast<float>(n - 1)));
  path->SetOutHandleOffset(0, Vec3(Engine::Random::insideUnitCircle() * range));
  path->SetInHandleOffset(n - 1, Vec3(Engine::Random::insideUnitCircle() * range));
  for (int i = 1; i < n - 1; ++i) {
    Vec3 prev = path->GetAnchorPosition(i - 1);
    Vec3 next = path->GetAnchorPosition(i + 1);
    // Works from left to right, so prev is already bent while next still lies on the straight
    // line. With three anchors the middle one lands 30 to 70 percent of the way along, shifted by
    // up to `range`.
    Vec3 at = Vec3::Lerp(prev, next, Engine::Random::Range(0.3f, 0.7f)) + Vec3(Engine::Random::insideUnitCircle() * range);
    path->SetAnchorPosition(i, at);
    float d = Vec3::Distance(prev, at);
    // Scaled by the distance to the previous anchor, so a handle never reaches further than that.
    path->SetInHandle(i, at + Vec3(Engine::Random::insideUnitCircle() * (Engine::Random::value() * d)));
    path->SetOutHandle(i, at + Vec3(Engine::Random::insideUnitCircle() * (Engine::Random::value() * d)));
  }
  tmE = 0;
}

float FlyBat::SplineDistance() {
  Engine::BezierSpline* path = spline.Get();
  float length = 0;
  if (path) {
    path->SetClosed(false);
    Vec3 a = path->GetPoint(0);
    for (int i = 1; i <= 10; ++i) {
      Vec3 b = path->GetPoint(static_cast<float>(i) / 10);
      length += Vec3::Distance(a, b);
      a = b;
    }
  }
  float now = Engine::Time::time();
  float speed = Speed();
  tmS = now;
  // A length of 6 at speed 4 takes 1.5 s. At zero speed tmE equals tmS, which Step treats as a
  // path already flown.
  tmE = now + (speed > 0 ? length / speed : 0);
  return length;
}

void FlyBat::DestroySpline() {
  if (Engine::BezierSpline* path = spline.Get()) Engine::Destroy(path->gameObject());
  spline.Reset();
}

void FlyBat::TurnTo(Vec2 to, float time) {
  // Two turns running together would both write the heading, so the older one is stopped first.
  if (coTurn) StopCoroutine(coTurn);
  Vec2 from = Direction();
  Vec2 goal = to.Normalized();
  Engine::Handle<FlyBat> self(this);
  auto turn = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(
      time, [self, from, goal](float t) {
        // This blends the vectors in a straight line: halfway from right to up is (0.5, 0.5),
        // about 0.71 long, so straight flight is slower in mid-turn.
        if (FlyBat* f = self.Get()) f->Direction(Vec2::Lerp(from, goal, t));
      },
      [self] {
        // Clearing the handle at the end keeps the next TurnTo from stopping a turn that is
        // already over.
        if (FlyBat* f = self.Get()) f->coTurn = {};
      });
  coTurn = StartCoroutine(turn);
}

}  // namespace Game::StageD
