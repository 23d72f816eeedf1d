#pragma once
// One title button's slide: from its hidden place `a`, faded out, to its place `b`, opaque.

#include "engine/core/Core.h"

class AlphaGroup;

namespace Engine {
class RectTransform;
}

namespace Game::Menu {

class TitleButton : public Engine::Component {
  ENGINE_COMPONENT(TitleButton)

  /// At `t` of the way from `a` to `b`, with that much opacity.
  void Set(float t);
  /// Slides in over `sec` (a tween on this button).
  void TransIn(float sec);
  void TransOut(float sec);

  Engine::Handle<Engine::RectTransform> trans;
  Engine::Handle<AlphaGroup> alpha;
  Engine::Vec2 a, b;  ///< anchored positions, hidden and shown
};

}  // namespace Game::Menu
