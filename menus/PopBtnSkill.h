#pragma once
// One row of the skill upgrade tab: level, duration, price, and the two max signs at the last
// level.

#include "engine/core/Core.h"

namespace Engine {
class Text;
}

namespace Game::Menu {

class PopBtnSkill : public Engine::Component {
  ENGINE_COMPONENT(PopBtnSkill)

  /// The max signs instead of the level, the price and the button.
  void IsMax(bool yes);
  void EnoughColor(bool yes);
  /// The row shows no mark of the equipped skill.
  void Equipe(bool) {}

  Engine::Handle<Engine::Text> level, duration, price;
  Engine::Handle<Engine::GameObject> maxSign1, maxSign2;
  Engine::Handle<Engine::Text> description;  ///< configuration
  Engine::Handle<Engine::GameObject> button;
  Engine::Color priceRed{1, 0.3f, 0.3f, 1};
  bool enough = false;
};

}  // namespace Game::Menu
