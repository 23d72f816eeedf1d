#pragma once
// One row of the basic upgrade tab: level, value, price (red when the souls do not reach it), and
// the max sign in place of the button at the last level.

#include "engine/core/Core.h"

namespace Engine {
class Text;
}

namespace Game::Menu {

class PopBtnBasic : public Engine::Component {
  ENGINE_COMPONENT(PopBtnBasic)

  /// The max sign instead of the button and the price.
  void IsMax(bool yes);
  /// Whether the player can pay: the price white, else `priceRed`.
  void EnoughColor(bool yes);

  /// The colour of a price: white when it can be paid.
  static void PriceColor(Engine::Text* price, bool enough, Engine::Color red);

  Engine::Handle<Engine::Text> level, value, price;
  Engine::Handle<Engine::GameObject> maxSign, button;
  Engine::Color priceRed{1, 0.3f, 0.3f, 1};
  bool enough = false;
};

}  // namespace Game::Menu
