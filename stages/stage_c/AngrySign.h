#pragma once
// The anger mark over the cat's head: its scale jumps (or eases) between two values, `every`
// seconds a period.

#include "engine/core/Core.h"

namespace Game::StageC {

class AngrySign : public Engine::Component {
  ENGINE_COMPONENT(AngrySign)

  /// The pulse starts over whenever the sign is shown.
  void OnEnable() override;
  void Update() override;

  float scaleA = 0.7f;
  float scaleB = 1;
  float every = 0.1f;  ///< period, seconds
  bool smooth = false;
  bool pingpong = false;
  float s = 0;  ///< start time of the pulse
  float t = 0;  ///< phase, 0 to 1
};

}  // namespace Game::StageC
