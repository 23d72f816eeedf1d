#pragma once
// A clickable element: put it next to a Graphic (usually an Image) that catches the pointer.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Event.h"

namespace Engine {

class Button final : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)

  Event<> onClick;
  bool interactable = true;

  /// interactable, and every canvas group above allows it.
  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
