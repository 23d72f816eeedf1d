/*
 * Moves two material offsets at set speeds, on a material copy made in Start and written in
 * Update.
 */
#include "foundation/SpriteLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game {

void SpriteLoop::Start() {
  Engine::SpriteRenderer* renderer = sprite.Get();
  if (!renderer) {
    Engine::Debug::LogWarning("SpriteLoop: no sprite renderer on '" + name() + "'; nothing scrolls.");
    return;
  }
  // Writing to the shared material would scroll the other renderers that use it.
  mat = Engine::Material::Copy(renderer->sharedMaterial());
  if (!mat) mat = std::make_shared<Engine::Material>();
  renderer->SetMaterial(mat);
  // Differs from x, so the first Update writes even at zero speed.
  lastX = x - 1;
  lastY = y - 1;
}

void SpriteLoop::Update() {
  float dt = Engine::Time::deltaTime();
  x += loopX * dt;
  y += loopY * dt;
  if (!mat || (x == lastX && y == lastY)) return;
  mat->SetFloat("_X", x);
  mat->SetFloat("_Y", y);
  lastX = x;
  lastY = y;
}

}  // namespace Game
