/*
 * Takes a bat from chase to dash and leaves the actual movement to the inherited step at the end
 * of each update. Nothing in Update clears isDash, so the chase is not resumed after a dash.
 */
#include "stages/stage_d/FlyThrough.h"

#include "battle/Control.h"
#include "battle/FrameAnimate.h"
#include "foundation/Extensions.h"
#include "stages/stage_d/Bat.h"

namespace Game::StageD {

using Engine::Vec2;

void FlyThrough::Update() {
  Bat* b = bat.Get();
  Engine::Transform* t = target.Get();
  if (!b) return;
  float now = Engine::Time::time();
  if (isDash) {
    FrameAnimate* a = b->animate.Get();
    if (a && a->frame > kFinishFrame) isFinish = true;
    if (isFinish) b->couldHit = false;
  } else if (t) {
    Vec2 to{t->position().x, t->position().y};
    float d = Vec2::Distance(b->Position(), to);
    if (d <= near) {
      DestroySpline();
      b->Animate("Dash");
      Vec2 dir = (to - b->Position()).Normalized();
      // A bat exactly on its target has no direction to normalise, so it gets a random heading.
      if (dir == Vec2::Zero()) dir = Extensions::Rotate(Vec2::Right(), Engine::Random::Range(0.f, 360.f));
      Direction(dir);
      isDash = true;
      b->couldHit = true;
      Control::Play(audioDash);
    } else if (now >= timeCheck) {
      // With near at 1, a target that moved 0.8 keeps the old path; at 1.2 the path is replaced.
      if (Vec2::Distance(to, splinePos) > near) DestroySpline();
      if (!spline) {
        SplineGenerate(to, 5, 4);
        SplineDistance();
        splinePos = to;
      }
      timeCheck = now + check;
    }
  }
  Step();
  isEnd = !enabled();
}

}  // namespace Game::StageD
