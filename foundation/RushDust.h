#pragma once
// A marker that the hero's rush-dust templates carry; it does nothing itself.

#include "engine/core/GameObject.h"

namespace Game {

class RushDust : public Engine::Component {
  ENGINE_COMPONENT(RushDust)
};

}  // namespace Game
