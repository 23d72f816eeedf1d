#pragma once
// The floor area of a stage: four corners that the stages read (stage C moves them as its floor
// breaks). It also receives pointer presses of the interface event system, and ignores them.

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class RectTransform;
}

namespace Game {

class StageFloor : public Engine::Component, public Engine::IPointerDownHandler {
  ENGINE_COMPONENT(StageFloor)

  /// The floor's own transform as a rectangle transform, or null.
  Engine::RectTransform* Rect() const;
  /// Does nothing: the floor only has to catch the press.
  void OnPointerDown(Engine::PointerEventData& event) override;

  Engine::Vec2 topLeft{-10, -10};
  Engine::Vec2 topRight{10, -10};
  Engine::Vec2 bottomLeft{-10, 10};
  Engine::Vec2 bottomRight{10, 10};
};

}  // namespace Game
