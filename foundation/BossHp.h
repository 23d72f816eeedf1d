#pragma once
// The boss's hit point bar. The stage sets `max` and `current` at the start of a battle, the
// boss lowers `current` as it takes damage.

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

class BossHp : public Engine::Component {
  ENGINE_COMPONENT(BossHp)

  /// Shows current / max on the slider, clamped to 0..1 (0 while `max` is 0 or less).
  void Update() override;
  /// current / max clamped to 0..1 when both are above 0, otherwise 0.
  float Percent() const;

  Engine::Handle<Engine::Slider> slider;
  int max = 100;
  int current = 100;
};
