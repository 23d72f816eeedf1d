#pragma once
// The hit sparks of the hero: each landed blow gets a copy of the effect template at a jittered
// place, size and angle, animated by the group's shared FrameAnimator.

#include "engine/core/Core.h"

class AttackEffect;
class FrameAnimator;

class AttackEffectGroup : public Engine::Component {
  ENGINE_COMPONENT(AttackEffectGroup)

  /// A copy of `effect` under `display` near `pos` (up to `offset` away), scaled uniformly
  /// between `scaleA` and `scaleB`, turned by a whole number of degrees 0..359, and stepped by
  /// `frameAnimator`. Null (with a warning) without a template.
  AttackEffect* Clone(Engine::Vec2 pos);

  Engine::Handle<AttackEffect> effect;  ///< the effect template
  Engine::Handle<Engine::Transform> display;  ///< parent of the copies
  Engine::Handle<FrameAnimator> frameAnimator;
  float offset = 3;
  float scaleA = 1;
  float scaleB = 1.5f;
};
