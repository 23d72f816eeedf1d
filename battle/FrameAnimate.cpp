/*
 * Holds one item's animation state, from which a FrameAnimator works out the frame to show; a
 * restart is nothing more than moving start to the present time.
 */
#include "battle/FrameAnimate.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

void FrameAnimate::Awake() { start = Engine::Time::time(); }

void FrameAnimate::AwakeUp() {
  pause = false;
  start = Engine::Time::time();
}

void FrameAnimate::Set(const std::string& newKey) {
  if (newKey == key) return;
  key = newKey;
  frame = 0;
  start = Engine::Time::time();
}

void FrameAnimate::SetSprite(const Engine::SpritePtr& shown) {
  if (Engine::SpriteRenderer* r = sprite.Get()) r->sprite = shown;
  if (Engine::Image* i = image.Get()) i->sprite = shown;
}
