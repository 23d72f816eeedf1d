#pragma once
// A marker that templates carry; it does nothing itself.

#include "engine/core/GameObject.h"

class Attack : public Engine::Component {
  ENGINE_COMPONENT(Attack)
};
