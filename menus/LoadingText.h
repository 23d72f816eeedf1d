#pragma once
// A "Now Loading" label whose dots grow one every `perSec` seconds of game time, 0 to 3.

#include "engine/core/Core.h"

namespace Game::Menu {

class LoadingText : public Engine::Component {
  ENGINE_COMPONENT(LoadingText)

  /// Rewrites the text element on the same object.
  void Update() override;

  float perSec = 0.4f;  ///< seconds per dot
};

}  // namespace Game::Menu
