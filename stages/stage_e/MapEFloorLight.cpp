/*
 * Pulses a sprite's alpha: NextTime plans one pulse, Update follows the curve through it and plans
 * the next at its end.
 */
#include "stages/stage_e/MapEFloorLight.h"

#include "engine/render/Renderer.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

void MapEFloorLight::Awake() {
  mat = OwnMaterial(sprite.Get());
  NextTime();
}

void MapEFloorLight::NextTime() {
  // With rest 1 and length 5, a call at time 10 gives a pulse from 11 to 16.
  s = Engine::Time::time() + rest;
  e = s + length;
}

void MapEFloorLight::Update() {
  float now = Engine::Time::time();
  if (now <= s) return;
  t = curve.Evaluate(Engine::Mathf::InverseLerp(s, e, now));
  if (Engine::SpriteRenderer* r = sprite.Get()) r->color = {1, 1, 1, Engine::Mathf::Lerp(low, high, t)};
  if (now >= e) NextTime();
}

}  // namespace Game::StageE
