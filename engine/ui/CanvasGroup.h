#pragma once
// Alpha and pointer settings for a whole branch of an interface.
//
// Groups nest: the alphas of every live group from the element up to its canvas multiply, and
// interactable and blocksRaycasts hold only where every one of them allows it. A group with
// ignoreParentGroups starts afresh. A disabled group (or one on an inactive object) has no effect.

#include "engine/core/GameObject.h"

namespace Engine {

class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup)

  CanvasGroup() { engineRoles_ |= detail::kRoleCanvasGroup; }

  /// 0 (invisible) to 1, applied on top of each graphic's own colour.
  float alpha = 1;
  /// False: buttons below ignore clicks (they still catch the pointer).
  bool interactable = true;
  /// False: the pointer passes through every graphic below to what lies under them.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// What the groups at and above an object add up to.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject* object);
};

}  // namespace Engine
