/*
 * Looks up a graphic's rectangle and root canvas on demand, and adds a missing RectTransform on
 * waking.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace Engine
