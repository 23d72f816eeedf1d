#pragma once
// One tuft of grass: rests on its last frame until a gust wakes it, then plays its animator's
// sway once.

#include "engine/core/Core.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageD {

class GrassAnimator;

class GrassAnimate : public Engine::Component {
  ENGINE_COMPONENT(GrassAnimate)

  /// Starts the sway from its first frame.
  void AwakeUp();
  /// Shows the sway's frame, after every per-frame step.
  void LateUpdate() override;
  /// A random size.
  void Resize();
  /// Its own sprite renderer.
  void SetSprite();

  Engine::Handle<GrassAnimator> grassAnimator;
  float fps = 1.f / 60;  ///< seconds per frame
  Engine::Handle<Engine::SpriteRenderer> sprite;
  float start = 0;
  int frame = 0;
  bool pause = true;
};

}  // namespace Game::StageD
