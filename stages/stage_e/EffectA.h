#pragma once
// One of the three slashes of attack A: the EffectE glow and fade, a slash picture chosen by
// key ("SlashA", "SlashB", "SlashC") and a hit area that is live until its animation has made a
// pass. It hurts at most once.

#include <string>

#include "stages/stage_e/EffectE.h"

class FrameAnimate;
class FrameAnimator;
namespace Engine {
class Collider2D;
}

namespace Game::StageE {

class EffectA : public EffectE {
  ENGINE_COMPONENT(EffectA)

  /// The EffectE step, the hit test, and the hit areas of finished slashes switched off.
  void Update() override;

  /// Shows the slash `key` and makes `area` the live hit area.
  void Play(const std::string& key, Engine::Collider2D* area);
  void PlayA();
  void PlayB();
  void PlayC();

  Engine::Handle<FrameAnimate> frameSprite, frameGrow;
  Engine::Handle<Engine::Collider2D> boxA, boxB, boxC;
  Engine::Handle<Engine::Collider2D> box;  ///< the hit area in use
  bool hasHit = false;
  Engine::Handle<FrameAnimator> AnimatorA, AnimatorB, AnimatorC;
};

}  // namespace Game::StageE
