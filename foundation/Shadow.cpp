/*
 * Fades a copied sprite by lowering "_Alpha" on the clone's own material. Begin takes the sprite
 * and resets the timer, then Update drives the fade and finally deactivates or destroys the
 * object.
 */
#include "foundation/Shadow.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Game {

void Shadow::Start() {
  // A maker may call Begin before Start runs; a second call would restart the fade.
  if (!fading_) Begin();
}

void Shadow::Begin() {
  mat_ = nullptr;
  if (Engine::SpriteRenderer* c = clone.Get()) {
    if (Engine::SpriteRenderer* t = target.Get()) c->sprite = t->sprite;
    mat_ = c->material();  // its own copy, so other afterimages keep their alpha
  }
  timer_ = 0;
  begun_ = Engine::Time::frameCount();
  fading_ = true;
  Show(0);
}

void Shadow::Show(float t) {
  static const int kAlpha = Engine::Shader::PropertyToID("_Alpha");
  if (mat_) mat_->SetFloat(kAlpha, Engine::Mathf::Lerp(alpha, 0, t));
}

void Shadow::Update() {
  // Skipping the frame of Begin keeps that frame's time from lowering the starting alpha.
  if (!fading_ || Engine::Time::frameCount() == begun_) return;
  if (timer_ < life) {
    timer_ += Engine::Time::deltaTime();
    Show(Engine::Mathf::Clamp01(timer_ / life));
    return;
  }
  Show(1);
  fading_ = false;
  mat_ = nullptr;
  if (keep) gameObject()->SetActive(false);
  else Engine::Destroy(gameObject());
}

}  // namespace Game
