#pragma once
// Passes a music request on to the router; scenes bind it to buttons and animation events.

#include "engine/core/GameObject.h"

class MapBgm : public Engine::Component {
  ENGINE_COMPONENT(MapBgm)

  /// Makes "PlayBgm" reachable from the object's animations.
  void Awake() override;
  /// Plays the router's current music player.
  void PlayBgm();
};
