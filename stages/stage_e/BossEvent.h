#pragma once
// On the boss's animated body: clip events that fade the boss's ground shadow out and in.

#include "engine/core/Core.h"

class AlphaGroup;

namespace Game::StageE {

class BossEvent : public Engine::Component {
  ENGINE_COMPONENT(BossEvent)

  /// Registers the two events.
  void Awake() override;

  /// The shadow out over 0.3 s.
  void ShadowFadeOut();
  /// The shadow in over 0.3 s.
  void ShadowFadeIn();

  Engine::Handle<AlphaGroup> alphaShadow;
};

}  // namespace Game::StageE
