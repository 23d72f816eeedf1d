#pragma once
// Passes a sound-effect request on to the router; it plays nothing itself. Many objects keep one
// to play their sounds through whatever effects player the scene has.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

class MapSfx : public Engine::Component {
  ENGINE_COMPONENT(MapSfx)

  /// Makes "PlaySfx" (with a clip) reachable from the object's animations.
  void Awake() override;
  void PlaySfx(Engine::AudioClipPtr clip);
};
