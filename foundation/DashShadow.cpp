#include "foundation/DashShadow.h"

#include "engine/core/Time.h"

using Engine::Time;

void DashShadow::Start() {
  sprite = GetComponent<Engine::SpriteRenderer>();
  StartCoroutine(Fade());
}

Engine::Routine DashShadow::Fade() {
  float s = Time::time();
  float e = s + duration;
  while (true) {
    co_yield Engine::WaitForEndOfFrame{};
    // A duration of 0 or less shows the end colour rather than a colour of 0 / 0.
    float share = duration > 0 ? (Time::time() - s) / duration : 1.f;
    if (Engine::SpriteRenderer* r = sprite.Get()) r->color = Engine::Color::Lerp(colorA, colorB, share);
    if (Time::time() >= e) break;
  }
  Engine::Destroy(gameObject());
}
