/*
 * Tints a sprite by writing a colour with a changing alpha into its material. SetColor opens a
 * time window from s to e, and Update turns the current time into a share of it, looks up the
 * alpha and stops itself once e is reached.
 */
#include "battle/HeroOutline.h"

#include <memory>

#include "engine/render/Renderer.h"

namespace Game::MyHero {

void HeroOutline::Start() {
  if (!material) {
    Engine::SpriteRenderer* r = sprite.Get();
    material = r ? Engine::Material::Copy(r->sharedMaterial()) : nullptr;
    if (!material) material = std::make_shared<Engine::Material>();
    if (r) r->SetMaterial(material);
  }
  // An effect set before the first frame (the skill showed the outline just now) runs on.
  goEffect = goEffect && e > Engine::Time::time();
}

void HeroOutline::SetColor(Engine::Color color, float duration) {
  lineColor = color;
  WriteColor();
  s = Engine::Time::time();
  e = s + duration;
  goEffect = true;
}

// SetColor may come before Start, so a missing material is made here, and Start then keeps it.
void HeroOutline::WriteColor() {
  if (!material) {
    material = std::make_shared<Engine::Material>();
    if (Engine::SpriteRenderer* r = sprite.Get()) r->SetMaterial(material);
  }
  material->SetColor("_ColorX", {lineColor.r, lineColor.g, lineColor.b, t});
}

void HeroOutline::Update() {
  if (!goEffect) return;
  float now = Engine::Time::time();
  // With s 10 and e 12, time 11 gives 0.5. An empty window counts as finished, which avoids
  // dividing by zero.
  float u = now < s ? 0 : (now >= e || e <= s ? 1 : (now - s) / (e - s));
  t = curve.Evaluate(u);
  WriteColor();
  // Tested after the write, so the frame that reaches e still writes the curve's last value.
  goEffect = now < e;
}

}  // namespace Game::MyHero
