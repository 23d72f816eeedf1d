#pragma once
// The place of a menu advert under the session object; it shows nothing.

#include <string>

#include "engine/core/Core.h"

namespace Game {

class MenuAds : public Engine::Component {
  ENGINE_COMPONENT(MenuAds)

  /// Starts Load on the MenuAds below the session object, when there is one.
  static void Show();
  static void Hide() {}
  /// Routine: one frame.
  Engine::Routine Load();

  std::string id = "MenuAds";
};

}  // namespace Game
