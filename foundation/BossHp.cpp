#include "foundation/BossHp.h"

#include "engine/core/Math.h"

void BossHp::Update() {
  Engine::Slider* s = slider.Get();
  if (!s) return;
  // A bar without a maximum is empty rather than 0 / 0.
  s->SetValue(max > 0 ? Engine::Mathf::Clamp01(static_cast<float>(current) / static_cast<float>(max)) : 0.f);
}

float BossHp::Percent() const {
  if (current <= 0 || max <= 0) return 0;
  return Engine::Mathf::Clamp01(static_cast<float>(current) / static_cast<float>(max));
}
