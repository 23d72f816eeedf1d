#pragma once
// One fallen body of the lose screen's heap: remembers where it lay and which way it lies from
// the heap's centre, so it can bounce outwards and back when the hero lands.

#include "engine/core/GameObject.h"

namespace Game {

class HeapBody : public Engine::Component {
  ENGINE_COMPONENT(HeapBody)

  /// Notes `origin` and `dir` where the body lies now.
  void Awake() override;
  /// Local position origin + dir x 0.12 x sin(pi t): out and back over t = 0..1.
  void Set(float t);

  Engine::Vec2 origin;  ///< local position at creation
  Engine::Vec2 dir;     ///< offset from the parent's world position at creation
};

}  // namespace Game
