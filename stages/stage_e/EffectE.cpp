/*
 * Drives a slash's glow, opacity and size from one progress value, 0 at Awake and 1 after duration
 * seconds. Awake fixes the times and scales that Update reads.
 */
#include "stages/stage_e/EffectE.h"

#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

void EffectE::Awake() {
  mat = OwnMaterial(grow.Get());
  SetGrow(0);
  s = Engine::Time::time();
  e = s + duration;
  scaleFrom = transform()->localScale();
  // Growth is relative to the scale at Awake: 1.5 with a scaleMultiple of 2 ends at 3.
  scaleTo = scaleFrom * scaleMultiple;
  Engine::Destroy(gameObject(), duration + 1);
}

void EffectE::Update() {
  float t = Engine::Mathf::InverseLerp(s, e, Engine::Time::time());
  SetGrow(t);
  if (AlphaGroup* a = alpha.Get()) a->Set(1 - t);
  transform()->SetLocalScale(Engine::Vec3::Lerp(scaleFrom, scaleTo, t));
}

void EffectE::SetGrow(float t) {
  if (mat) mat->SetFloat("_Power", Engine::Mathf::Lerp(growMin, growMax, curve.Evaluate(t)));
}

}  // namespace Game::StageE
