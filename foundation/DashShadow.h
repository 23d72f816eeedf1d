#pragma once
// An afterimage that shifts from one colour to another over its duration, then goes.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

class DashShadow : public Engine::Component {
  ENGINE_COMPONENT(DashShadow)

  void Start() override;

  Engine::Handle<Engine::SpriteRenderer> sprite;  ///< looked up at start
  Engine::Color colorA;
  Engine::Color colorB;
  float duration = 0.2f;  ///< seconds of game time

 private:
  Engine::Routine Fade();
};
