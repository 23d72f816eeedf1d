/*
 * Alternates lava sprites between an unlit rest and a glow whose alpha follows the curve. `rest`
 * is the switch: from 0 up it counts down, and below 0 `time` runs the glow.
 */
#include "foundation/FlameCrack.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void FlameCrack::Start() {
  transform()->SetLocalEulerAngles({75, 0, Engine::Random::Range(0.f, 360.f)});
  rest = lightRest;
}

void FlameCrack::Update() {
  float dt = Engine::Time::deltaTime();
  float brightness = 0;
  if (rest >= 0) {
    rest -= dt;
    time = 0;
  } else {
    // A glow of no length is at its end at once (and never 0 / 0).
    float share = lightDur > 0 ? Engine::Mathf::Clamp01(time / lightDur) : 1.f;
    brightness = curve.Evaluate(share);
    // Once `time` reaches lightDur, one more frame draws the curve's end before the rest begins.
    if (time < lightDur) time += dt;
    else rest = lightRest;
  }
  for (auto& sprite : lava)
    if (Engine::SpriteRenderer* r = sprite.Get()) r->color = {1, 0.345f, 0, brightness};
}
