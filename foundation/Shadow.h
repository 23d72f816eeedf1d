#pragma once
// An afterimage: shows the target's current sprite and fades out over its life, then goes.

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Game {

class Shadow : public Engine::Component {
  ENGINE_COMPONENT(Shadow)

  void Start() override;

  Engine::Handle<Engine::SpriteRenderer> target;
  Engine::Handle<Engine::SpriteRenderer> clone;
  float life = 1;   ///< seconds of game time to fade out
  float alpha = 1;  ///< "_Alpha" at the start of the fade

 private:
  Engine::Routine Fade();
};

}  // namespace Game
