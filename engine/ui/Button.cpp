/*
 * Passes pointer clicks on to onClick while the button and its canvas groups allow it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::EffectOn(gameObject()).interactable; }

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
