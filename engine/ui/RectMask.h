#pragma once
// Cuts what lies under an element to its rectangle: nothing of its children is drawn outside it,
// and the pointer does not reach the parts of them that stick out (a picture's frame, a page that
// slides in from beside it). The rectangle counts as it stands unturned; masks inside masks cut to
// the overlap of all of them.

#include "engine/core/GameObject.h"

namespace Engine {

class RectMask final : public Component {
  ENGINE_COMPONENT(RectMask)

  RectMask() { engineRoles_ |= detail::kRoleRectMask; }
};

}  // namespace Engine
