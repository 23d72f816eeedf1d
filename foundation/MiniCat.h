#pragma once
// The little cat of stage C's scenery: appears once when it starts.

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

class MiniCat : public Engine::Component {
  ENGINE_COMPONENT(MiniCat)

  /// Fires the animator's trigger "Appear".
  void Start() override;

  Engine::Handle<Engine::Animator> animator;
};
