#pragma once
// Plays an array of sprites on its object's sprite renderer at a fixed rate, looping or once,
// forwards or backwards.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Game {

class SimpleFramer : public Engine::Component {
  ENGINE_COMPONENT(SimpleFramer)

  /// Starts at the first frame (the last in reverse) at the current game time.
  void Start() override;
  /// Shows the frame that the time since start has reached. Does nothing without frames or with
  /// an fps of 0 or less.
  void Update() override;

  float fps = 0.016666668f;  ///< seconds per frame
  bool loop = true;
  bool reverse = false;
  std::vector<Engine::SpritePtr> frames;
  int index = 0;
  float tm = 0;  ///< game time at start
  int len = 0;   ///< index of the last frame
};

}  // namespace Game
