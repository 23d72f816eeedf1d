/*
 * Pulses a lava layer through a private material copy, so other users of the shared material keep
 * their own glow.
 */
#include "foundation/LavaFlash.h"

#include <cmath>

#include "engine/core/Time.h"

void LavaFlash::Start() {
  Engine::TilemapRenderer* layer = lavaLayer.Get();
  if (!layer) return;
  material = Engine::Material::Copy(layer->sharedMaterial());
  if (!material) material = std::make_shared<Engine::Material>();
  layer->SetMaterial(material);
}

void LavaFlash::Update() {
  if (!material || !(duration > 0)) return;  // no period, no glow
  // Wraps game time into the period: at 7 s with duration 3, the share is 1/3.
  float share = std::fmod(Engine::Time::time(), duration) / duration;
  material->SetFloat("_Power", min + (max - min) * curve.Evaluate(share));
}
