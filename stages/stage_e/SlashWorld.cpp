#include "stages/stage_e/SlashWorld.h"

#include <memory>

#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_e/SlashEffect.h"

namespace Game::StageE {

void SlashWorld::Add(SlashEffect* effect) {
  if (!effect) return;
  if (FrameAnimator* a = indicator.Get()) a->Add(effect->indicator.Get());
  if (FrameAnimator* a = slash.Get()) a->Add(effect->slash.Get());
}

void SlashWorld::BlackFadeIn() { BlackFade(1); }

void SlashWorld::BlackFadeOut() { BlackFade(0); }

float SlashWorld::BlackAlpha() const {
  Engine::SpriteRenderer* b = black.Get();
  return b ? b->color.a : 0;
}

void SlashWorld::BlackFade(float to) {
  // A new fade replaces a running one and starts where it stands, so a fade-out that comes
  // while the overlay is still darkening neither jumps nor is overtaken by the fade-in's end.
  if (coBlack) StopCoroutine(coBlack);
  Engine::Handle<Engine::SpriteRenderer> b = black;
  float from = BlackAlpha();
  coBlack = StartCoroutine(std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(0.3f, [b, from, to](float t) {
    if (Engine::SpriteRenderer* r = b.Get()) r->color = {0, 0, 0, Engine::Mathf::Lerp(from, to, t)};
  }));
}

}  // namespace Game::StageE
