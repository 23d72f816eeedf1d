/*
 * Moves a bat in two phases: while a generated path exists the inherited step runs, and once that
 * path is gone the position is read straight from the ring track.
 */
#include "stages/stage_d/FlyBoss.h"

#include <cmath>

#include "engine/render/Spline.h"
#include "stages/stage_d/Bat.h"

namespace Game::StageD {

void FlyBoss::Update() {
  Engine::BezierSpline* path = track.Get();
  Bat* b = bat.Get();
  if (!path || spline || !b) {
    Step();
    return;
  }
  b->couldHit = true;
  b->Animate("FlyRed");
  // fmod keeps the overshoot when a lap ends: 0.95 advanced by 0.1 becomes 0.05.
  t = std::fmod(t + speed * Engine::Time::deltaTime(), 1.f);
  float x0 = b->Position().x;
  Engine::Vec3 p = path->GetPoint(t);
  b->transform()->SetPosition({p.x, p.y, 0});
  if (x0 < p.x) b->FaceRight();
  else b->FaceLeft();
}

void FlyBoss::FlyToTrack() {
  Engine::BezierSpline* path = track.Get();
  if (!path) return;
  Engine::Vec3 p = path->GetPoint(t);
  SplineGenerate({p.x, p.y}, 3, 2.5f);
}

}  // namespace Game::StageD
