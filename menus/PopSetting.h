#pragma once
// The statistics of the settings pop-up: the player's id, best time and stage, their deaths and
// the whole world's, and the button to the staff panel.

#include <cstdint>
#include <string>

#include "engine/core/Core.h"

namespace Engine {
class Text;
}

namespace Game {
class MainMenu;
}

namespace Game::Menu {

class PopSetting : public Engine::Component {
  ENGINE_COMPONENT(PopSetting)

  /// Shows the statistics of the player record (placeholders without one).
  void OnEnable() override;

  /// The staff panel replaces the settings content.
  void OnClick_Staff();

  /// A best time in whole seconds as "01h02m05s"; hours are never wrapped ("25h02m05s").
  static std::string BestTime(std::int64_t seconds);

  Engine::Handle<MainMenu> main;
  Engine::Handle<Engine::Text> playerId, bestTime, bestStage, myDeath, worldDeath;
  Engine::Handle<Engine::GameObject> popStaff;
};

}  // namespace Game::Menu
