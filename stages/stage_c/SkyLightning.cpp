/*
 * Alternates between flash and rest. While `now` is before `e`, Update plays the chosen curve into
 * the shared material; after that it counts `rest` down, then draws the next rest, curve and flash
 * length together.
 */
#include "stages/stage_c/SkyLightning.h"

#include <memory>

#include "engine/render/Renderer.h"

namespace Game::StageC {

void SkyLightning::Start() {
  Engine::SpriteRenderer* top = skyTop.Get();
  clone = Engine::Material::Copy(top ? top->sharedMaterial() : nullptr);
  if (!clone) clone = std::make_shared<Engine::Material>("SpriteFade");
  for (Engine::SpriteRenderer* r : {top, skyBom.Get()})
    if (r) r->SetMaterial(clone);
  rest = maxRest * Engine::Random::value();
}

void SkyLightning::Update() {
  float now = Engine::Time::time();
  if (now < e) {
    t = Engine::Mathf::InverseLerp(s, e, now);
    if (index >= 0 && index < static_cast<int>(Curves.size())) clone->SetFloat("_SpriteFade", Curves[static_cast<size_t>(index)].Evaluate(t));
    return;
  }
  if (rest > 0) {
    rest -= Engine::Time::deltaTime();
    return;
  }
  // A rest that ran out exactly (or was drawn as 0) is over as well.
  rest = maxRest * Engine::Random::value();
  // Without curves the index is 0 and fails the bounds check above, so the flash time passes with
  // the material untouched.
  index = Curves.empty() ? 0 : Engine::Random::Range(0, static_cast<int>(Curves.size()));
  s = now;
  e = now + Engine::Random::Range(minPlay, maxPlay);
  t = 0;
}

}  // namespace Game::StageC
