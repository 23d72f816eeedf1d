#pragma once
// The landing effect of a teleport ("Teleport IN"): its animation reports when the hero may
// appear and when it is over. The hero's teleport and entrance wait for `disappear`.

#include "battle/RigidEvent.h"
#include "engine/core/Core.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::MyHero {

class Teleport : public Engine::Component {
  ENGINE_COMPONENT(Teleport)

  /// Animation events.
  void OnDisappear() { disappear = true; }
  void OnFinish() { finish = true; }
  void OnLandSpear() { onLandSpear.Invoke(); }

  /// Makes the three events reachable from the effect's animation.
  void Awake() override;

  Engine::Handle<Engine::SpriteRenderer> sprite;
  bool disappear = false;
  bool finish = false;
  Event<> onLandSpear;
};

}  // namespace Game::MyHero
