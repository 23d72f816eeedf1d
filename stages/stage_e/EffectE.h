#pragma once
// A sword slash that grows, glows and fades over its duration, then goes a second later.

#include "engine/core/Core.h"
#include "engine/render/Material.h"

class AlphaGroup;
namespace Engine {
class SpriteRenderer;
}

namespace Game::StageE {

class EffectE : public Engine::Component {
  ENGINE_COMPONENT(EffectE)

  /// Own glow material, glow at its start, the timing and the growth, and its own end
  /// duration + 1 s later.
  void Awake() override;
  /// Glow along the curve, alpha 1 - t, scale from scaleFrom to scaleTo.
  void Update() override;
  /// The glow's "_Power" := lerp(growMin, growMax, curve(t)).
  void SetGrow(float t);

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::Handle<Engine::SpriteRenderer> grow;  ///< the glow
  float duration = 1;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float growMin = 1;
  float growMax = 1.5f;
  Engine::Handle<AlphaGroup> alpha;
  float scaleMultiple = 2;
  Engine::MaterialPtr mat;  ///< the glow's own material
  float s = 0, e = 0;       ///< start and end, game time
  Engine::Vec3 scaleFrom, scaleTo;
};

}  // namespace Game::StageE
