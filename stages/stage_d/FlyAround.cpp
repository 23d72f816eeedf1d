/*
 * Flies a bat to another fraction of the boss's edge path. Fly stores the goal in b and builds a
 * random path that the base step follows; the flight ends when a and b are equal, not when the
 * path runs out.
 */
#include "stages/stage_d/FlyAround.h"

#include "battle/Control.h"
#include "engine/render/Spline.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/Boss.h"

namespace Game::StageD {

namespace {
Engine::BezierSpline* Edge() {
  auto* boss = dynamic_cast<StageD::Boss*>(Control::Boss());
  return boss ? boss->edge.Get() : nullptr;
}
}  // namespace

bool FlyAround::ShouldEnd() const { return a == b; }

void FlyAround::Fly(float percent) {
  b = percent;
  if (b == a) return;
  t = 0;
  s = Engine::Time::time();
  e = s + 0.38f;
  if (Engine::BezierSpline* edge = Edge()) {
    Engine::Vec3 p = edge->GetPoint(percent);
    // Three anchors give one bend; the timing waits for the next step.
    SplineGenerate({p.x, p.y}, 3, 2.5f);
  }
}

void FlyAround::Set(float percent) {
  Engine::BezierSpline* edge = Edge();
  Bat* owner = bat.Get();
  if (!edge || !owner) return;
  Engine::Vec3 p = edge->GetPoint(percent);
  owner->transform()->SetPosition({p.x, p.y, 0});
}

}  // namespace Game::StageD
