#pragma once
// One item of a shared sprite-sheet animation: the FrameAnimator whose key it carries steps it.

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
class SpriteRenderer;
}  // namespace Engine

class FrameAnimate : public Engine::Component {
  ENGINE_COMPONENT(FrameAnimate)

  /// The animation starts now (game time).
  void Awake() override;
  /// Unpauses and restarts the animation.
  void AwakeUp();
  /// Switches to another animation from its first frame; the current key changes nothing.
  void Set(const std::string& newKey);
  /// Shows the sprite on the renderer and on the image, whichever are present.
  void SetSprite(const Engine::SpritePtr& shown);

  Engine::Handle<Engine::Image> image;
  Engine::Handle<Engine::SpriteRenderer> sprite;
  std::string key = "Anim";  ///< the animation it plays
  float start = 0;           ///< game time at which its animation started
  int frame = 0;             ///< the frame index now shown
  bool pause = false;        ///< hold the item where it is
};
