/*
 * Plays the parent animator's frames by elapsed time, then pauses with the last sprite left in
 * place. Without a GrassAnimator above it, LateUpdate does nothing.
 */
#include "stages/stage_d/GrassAnimate.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "stages/stage_d/GrassAnimator.h"

namespace Game::StageD {

void GrassAnimate::AwakeUp() {
  grassAnimator = gameObject()->GetComponentInParent<GrassAnimator>();
  pause = false;
  // A call in mid-sway restarts the sway.
  start = Engine::Time::time();
}

void GrassAnimate::LateUpdate() {
  GrassAnimator* a = grassAnimator.Get();
  if (pause || !a || fps <= 0) return;
  // fps is a duration, hence the division: 0.11 s at 1/60 gives frame 6, and a slow update skips
  // frames.
  frame = static_cast<int>(std::floor((Engine::Time::time() - start) / fps));
  if (frame < static_cast<int>(a->frames.size())) {
    if (Engine::SpriteRenderer* r = sprite.Get()) r->sprite = a->frames[static_cast<size_t>(frame)];
  } else {
    pause = true;
  }
}

void GrassAnimate::Resize() {
  transform()->SetLocalScale({Engine::Random::Range(0.8f, 1.4f), Engine::Random::Range(0.7f, 1.8f), 1});
}

void GrassAnimate::SetSprite() { sprite = GetComponent<Engine::SpriteRenderer>(); }

}  // namespace Game::StageD
