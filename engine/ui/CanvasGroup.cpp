/*
 * Folds the live canvas groups on an object and its ancestors into one Effect, walking up from the
 * object itself.
 */
#include "engine/ui/CanvasGroup.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
  Effect e;
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    for (const auto& c : go->components()) {
      if (!(c->engineRoles() & detail::kRoleCanvasGroup) || !c->isActiveAndEnabled()) continue;
      const auto* g = static_cast<const CanvasGroup*>(c.get());
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // This group's own values are already counted, so groups further up add nothing.
      if (g->ignoreParentGroups) return e;
    }
  }
  return e;
}

}  // namespace Engine
