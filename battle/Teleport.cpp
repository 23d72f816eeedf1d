/*
 * Binds three animation event names to the handlers that set the effect's two flags or raise its
 * landing event.
 */
#include "battle/Teleport.h"

#include "engine/render/Animation.h"

namespace Game::MyHero {

void Teleport::Awake() {
  using Engine::AnimationEvents;
  AnimationEvents::Register<Teleport>("OnDisappear", &Teleport::OnDisappear);
  AnimationEvents::Register<Teleport>("OnFinish", &Teleport::OnFinish);
  AnimationEvents::Register<Teleport>("OnLandSpear", &Teleport::OnLandSpear);
}

}  // namespace Game::MyHero
