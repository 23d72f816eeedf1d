#pragma once
// The registry of live bullets and the parent they fly under: bullets that leave the square of
// half-width `outside` are removed.

#include <vector>

#include "engine/core/Core.h"

class FrameAnimator;

namespace Game::StageD {

class Bullet;

class BulletWorld : public Engine::Component {
  ENGINE_COMPONENT(BulletWorld)

  /// Nothing for a missing bullet; otherwise it joins the list and the animator and moves under
  /// this object.
  void Add(Bullet* bullet);
  /// Its world x or y is below -outside or above outside (on the border is inside).
  bool IsOutside(const Bullet* bullet) const;
  /// Removes the bullets outside.
  void Update() override;

  std::vector<Engine::Handle<Bullet>> bullets;
  float outside = 20;
  Engine::Handle<FrameAnimator> animator;
};

}  // namespace Game::StageD
