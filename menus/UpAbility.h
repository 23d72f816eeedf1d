#pragma once
// A hit-point or mana row of the older power-up page: the level, the price and the level-up
// button ("MAX" at the top).

#include "engine/core/Core.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {

class UpAbility : public Engine::Component {
  ENGINE_COMPONENT(UpAbility)

  /// Shows level `point` (counted from 1).
  void Set(int point);
  void ReachMax(bool yes);
  /// Below the top and affordable.
  bool CouldUpgrade() const;

  Engine::Handle<Engine::Text> point;
  Engine::Handle<Engine::Button> btn;
  Engine::Handle<Engine::Text> souls;
  int max = 12;
  int current = 1;
  int need = 0;  ///< the price of the next level
};

}  // namespace Game
