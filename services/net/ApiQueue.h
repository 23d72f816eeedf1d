#pragma once
// Keeps at most `limit` request objects of the request host active, in creation order.

#include "engine/core/GameObject.h"

namespace Morvanta::APIs {

class ApiQueue : public Engine::Component {
  ENGINE_COMPONENT(ApiQueue)

  /// How many requests may be active at once.
  int limit = 8;

  /// Once per frame: the first `limit` children of this object are active, the rest inactive.
  /// New requests are appended as last children and ended ones removed at the end of their frame,
  /// so a waiting request starts in the first frame after a slot frees.
  void Update() override;
};

}  // namespace Morvanta::APIs
