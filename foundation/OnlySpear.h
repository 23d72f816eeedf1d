#pragma once
// Stands in for the title's spear pose; the menu's hero show calls it, and it does nothing yet.

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

class OnlySpear : public Engine::Component {
  ENGINE_COMPONENT(OnlySpear)

  void Show() {}
  void Skip() {}

  Engine::Handle<Engine::Animator> animator;
  float waitMin = 1;
  float waitMax = 1.6f;
  float windSec = 1.5f;
  float next = 0;
};
