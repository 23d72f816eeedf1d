#pragma once
// An optional heap of fallen bodies under the hero on the lose screen: the bodies are turned and
// flipped at random, the heap rises with the hero, and the bodies bounce when the hero drops
// onto it. The lose screen does not drive it; the scene's animation may.

#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class HeapBody;

class DeadHeap : public Engine::Component {
  ENGINE_COMPONENT(DeadHeap)

  /// Every child of the heap: a random turn, random flips, and a new HeapBody (listed in bodies).
  void RandomRotate();
  /// The rise, a pause, the hero's drop and the bodies' bounce, in game time.
  Engine::Routine FallIn();

  Engine::Handle<Engine::Transform> hero;  ///< the hero figure above the heap
  Engine::Handle<Engine::ParticleSystem> heroTears;  ///< not driven
  std::vector<Engine::Handle<HeapBody>> bodies;
};

}  // namespace Game
