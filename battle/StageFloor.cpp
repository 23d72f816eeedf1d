/*
 * Finds the floor's rectangle by component lookup on each call; presses change nothing.
 */
#include "battle/StageFloor.h"

#include "engine/ui/RectTransform.h"

namespace Game {

Engine::RectTransform* StageFloor::Rect() const { return GetComponent<Engine::RectTransform>(); }

void StageFloor::OnPointerDown(Engine::PointerEventData&) {}

}  // namespace Game
