/*
 * Flies three balls diagonally from a corner across the arena as children of one moving object.
 * Start shifts and mirrors that object for its corner and fixes the far point `outside`; Run then
 * makes the balls one by one, sets the heading and launches. After that ModeUpdate moves the whole
 * group, weaves the side balls and destroys the pattern once it has passed `outside`.
 */
#include "stages/stage_a/FireballModeA.h"

#include <cmath>

#include "battle/StageCamera.h"
#include "engine/render/Spline.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"

namespace Game::StageA {

using Engine::Vec2;
using Engine::Vec3;
using P = RoleAction::Placement;

// The shift and the far offset lie on the same diagonal, so the heading is exactly diagonal. From
// (-10, 5) at TopLeft the pattern moves to (-8, 3) and `outside` is (20, -25), which is 28 right
// and 28 down.
void FireballModeA::Start() {
  outside = transform()->position();
  // Off the corner into the arena, mirrored so that the balls' layout faces inward.
  Vec2 move, far;
  Vec3 scale{1, 1, 1};
  bool faceRight = true;
  switch (place) {
    case P::TopLeft: move = {2, -2}; far = {30, -30}; break;
    case P::TopRight: move = {-2, -2}; scale = {-1, 1, 1}; faceRight = false; far = {-30, -30}; break;
    case P::BottomLeft: move = {2, 2}; scale = {1, -1, 1}; far = {30, 30}; break;
    case P::BottomRight: move = {-2, 2}; scale = {-1, -1, 1}; faceRight = false; far = {-30, 30}; break;
  }
  transform()->Translate({move.x, move.y, 0});
  transform()->SetLocalScale(scale);
  if (FireballAttack* a = attack.Get())
    if (Boss* b = a->boss.Get()) {
      if (faceRight) b->FaceRight();
      else b->FaceLeft();
    }
  outside += far;
  StartCoroutine(Run());
}

// In steps of 0.25 s: the balls appear at 0.5, 0.75 and 1 s, the bark and launch come at 1.5 s,
// and the action ends at 2 s.
Engine::Routine FireballModeA::Run() {
  const Engine::WaitForSeconds step{0.25f};
  Engine::Handle<FireballAttack> owner = attack;
  if (owner) owner->Wow();
  co_yield step;
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  co_yield step;
  center = MakeBall({0, 0});
  co_yield step;
  left = MakeBall({-2, 0});
  co_yield step;
  right = MakeBall({0, 2});
  co_yield step;
  co_yield step;

  if (owner) owner->Bark();
  for (Fireball* ball : {center.Get(), left.Get(), right.Get()})
    if (ball) ball->Rotate(45, 0.3f);
  // The side balls weave along the path half a lap apart.
  if (Engine::BezierSpline* p = path.Get()) {
    Fireball* sides[2] = {left.Get(), right.Get()};
    float starts[2] = {0, 0.5f};
    for (int i = 0; i < 2; ++i) {
      if (!sides[i]) continue;
      auto* f = p->gameObject()->AddComponent<Engine::SplineFollower>();
      f->spline = p;
      f->target = sides[i]->transform();
      f->Set(starts[i]);
      followers[static_cast<size_t>(i)] = f;
    }
  }
  // Heading and angle must be set before Launch, because ModeUpdate uses both from the first frame
  // of flight.
  Vec2 here = transform()->position();
  Vec2 d = (outside - here).Normalized();
  direction = {d.x, d.y, 0};
  degrees = Vec2::Angle(Vec2::Right(), d);
  Launch();
  co_yield step;
  co_yield step;
  // The action ends here; the balls fly on.
  EndAction();
}

void FireballModeA::ModeUpdate(float s) {
  float dt = Engine::Time::deltaTime();
  transform()->Translate(direction * (s * dt));
  for (auto& f : followers)
    if (Engine::SplineFollower* follower = f.Get()) {
      // Uses speedPercent rather than s, so the weave slows with a Lag but ignores the start-up
      // ramp. At swap 0.3 a lap takes about 3.3 s.
      follower->position += dt * swap * speedPercent;
      follower->Apply();
    }
  // Past `outside` the direction to it turns round.
  Vec2 here = transform()->position();
  // On a diagonal path the angle jumps by at least 90 degrees there; the 1 degree margin absorbs
  // rounding.
  if (std::fabs(Vec2::Angle(Vec2::Right(), outside - here) - degrees) > 1) Engine::Destroy(gameObject());
}

}  // namespace Game::StageA
