/*
 * Aims one laser from this object's position at a point on its path, turning, moving and
 * stretching its sprites to fit.
 */
#include "stages/stage_c/CatBeam.h"

#include <cmath>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "engine/render/Renderer.h"
#include "engine/render/Spline.h"

namespace Game::StageC {

using Engine::Vec2;

void CatBeam::Set(float percent) {
  Engine::BezierSpline* spline = path.Get();
  if (!spline) return;
  Engine::Vec3 p3 = spline->GetPoint(percent);
  Engine::Vec3 e3 = transform()->position();
  Vec2 p{p3.x, p3.y}, e{e3.x, e3.y};
  // Angles are measured from straight down: a target directly to the right of the eye gives +90
  // degrees.
  float angle = Vec2::SignedAngle({0, -1}, p - e);
  for (Engine::SpriteRenderer* r : {head.Get(), laser.Get(), tail.Get()})
    if (r) r->transform()->SetRotation(angle);
  if (Engine::SpriteRenderer* t = tail.Get()) t->transform()->SetPosition({p.x, p.y, t->transform()->position().z});
  Engine::SpriteRenderer* body = laser.Get();
  if (!body) return;
  Game::Boss* boss = Control::Boss();
  Engine::Transform* scaler = boss ? boss->scaler.Get() : nullptr;
  float s = scaler ? scaler->localScale().y : 1;
  if (std::fabs(s) < 1e-6f) {
    Engine::Debug::LogError("StageC.CatBeam: the cat's scaler has no height; the laser keeps its length");
    return;
  }
  // The size is set before the scaler's height enlarges it, so the world distance is divided by
  // that: distance 6 at scale 2 gives length 3.
  body->size = {width, Vec2::Distance(p, e) / s};
}

}  // namespace Game::StageC
