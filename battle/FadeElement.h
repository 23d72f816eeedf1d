#pragma once
// Fades an element in or out while sliding it 50 units up into place, or down out of it: the
// hero's halo, the loading scene's panels, the skill chooser, the shop.

#include "engine/core/Core.h"

class AlphaGroup;

class FadeElement : public Engine::Component {
  ENGINE_COMPONENT(FadeElement)

  /// Takes `origin` from the local position of its own transform, every time.
  void OnEnable() override;
  /// Over `fadeSec` of game time: visibility fadeCurve(t), the mover from 50 units below
  /// `origin` up to it and the group's alpha from 0 to 1 (for a curve from 0 to 1).
  void FadeIn();
  /// The same with fadeCurve(1 - t): the element slides down and fades.
  void FadeOut();

  Engine::Vec3 origin;                  ///< local position of the own transform when enabled
  Engine::Handle<AlphaGroup> alpha;     ///< follows the visibility; may be empty
  Engine::Handle<Engine::Transform> mover;  ///< slides; may be empty
  Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);  ///< time share to visibility
  float fadeSec = 0.3f;

 private:
  void Fade(bool in);
  void Apply(float visible);
};
