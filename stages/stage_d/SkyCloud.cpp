/*
 * Drives the scale and the bob from one folded fraction, so they rise and fall together. Setup
 * takes the current scale and height as its base, so run it again after changing either.
 */
#include "stages/stage_d/SkyCloud.h"

#include <cmath>

namespace Game::StageD {

using Engine::Mathf;

void SkyCloud::Setup() {
  Engine::Vec3 sc = transform()->localScale();
  xa = sc.x / scaleMulti;
  xb = sc.x * scaleMulti;
  ya = sc.y * scaleMulti;
  yb = sc.y / scaleMulti;
  floatY = transform()->localPosition().y;
  floatRange = Engine::Random::Range(-floatMax, floatMax);
  every = Engine::Random::Range(secA, secB);
  float now = Engine::Time::time();
  // The cycle starts part-way: with a period of 4 and a random value of 0.25, s is 3 s ago and e
  // is 1 s ahead.
  e = now + every * Engine::Random::value();
  s = e - every;
  Set(Mathf::InverseLerp(s, e, now));
}

void SkyCloud::Set(float value) {
  transform()->SetLocalScale({Mathf::Lerp(xa, xb, value), Mathf::Lerp(ya, yb, value), 1});
  t = value;
}

void SkyCloud::Update() {
  float now = Engine::Time::time();
  if (now > e) {
    s = now;
    e = now + every;
  }
  // Progress 0.7 folds back to 0.3, so the bob peaks in mid-cycle.
  float p = Mathf::PingPong(Mathf::InverseLerp(s, e, now), 0.5f);
  Set(p);
  Engine::Vec3 lp = transform()->localPosition();
  transform()->SetLocalPosition({lp.x + speed * Engine::Time::deltaTime(), floatY + floatRange * std::sin(Mathf::PI * p), 0});
}

}  // namespace Game::StageD
