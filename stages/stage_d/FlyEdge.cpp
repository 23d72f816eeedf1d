/*
 * Turns an edge fraction into a stored place and steers the bat there; call Fly first, since the
 * loitering and the arrival test both work from the point it stores.
 */
#include "stages/stage_d/FlyEdge.h"

#include "battle/Control.h"
#include "engine/render/Spline.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/Boss.h"

namespace Game::StageD {

void FlyEdge::Fly(float percent) {
  t = Engine::Mathf::Clamp01(percent);
  auto* boss = dynamic_cast<StageD::Boss*>(Control::Boss());
  if (Engine::BezierSpline* e = boss ? boss->edge.Get() : nullptr) {
    Engine::Vec3 p = e->GetPoint(t);
    point = {p.x, p.y};
  } else if (Bat* b = bat.Get()) {
    // With neither an edge nor a bat, point keeps its earlier value.
    point = b->Position();
  }
  isEnd = false;
  SplineGenerate(point, 4, 2.5f);
}

void FlyEdge::Update() {
  Step();
  if (!stay && !spline) SplineGenerate(point, 3, 1.5f);
}

bool FlyEdge::ShouldEnd() const {
  if (!stay) return false;
  Bat* b = bat.Get();
  return FlyBat::ShouldEnd() || (b && Engine::Vec2::Distance(b->Position(), point) < 0.1f);
}

}  // namespace Game::StageD
