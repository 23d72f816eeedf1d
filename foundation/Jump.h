#pragma once
// A marker that templates carry; it does nothing itself.

#include "engine/core/GameObject.h"

class Jump : public Engine::Component {
  ENGINE_COMPONENT(Jump)
};
