#pragma once
// The staff panel of the settings pop-up; its close brings the settings content back.

#include "engine/core/Core.h"

namespace Game::Menu {

class PopStaff : public Engine::Component {
  ENGINE_COMPONENT(PopStaff)

  void OnClick_Close();

  Engine::Handle<Engine::GameObject> popSetting;  ///< the settings content
};

}  // namespace Game::Menu
