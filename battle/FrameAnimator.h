#pragma once
// One named sprite-sheet animation shared by many objects: after all per-frame steps it steps
// every FrameAnimate of its list whose key matches, in one pass, and gives an item a new sprite
// only when its frame index changes.

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

class FrameAnimate;

class FrameAnimator : public Engine::Component {
  ENGINE_COMPONENT(FrameAnimator)

  /// Disables itself when it has no frames.
  void OnEnable() override;
  /// The pass over `list` (destroyed items are dropped on the way).
  void LateUpdate() override;
  /// Appends the item when it is present.
  void Add(FrameAnimate* item);
  /// The frame an item shows `elapsed` seconds after its start: floor(elapsed / fps), wrapped
  /// when looping, capped at the last frame otherwise.
  int FrameAt(float elapsed) const;

  std::string key = "Anim";
  float fps = 0.016666668f;  ///< seconds each frame is shown
  bool loop = true;
  std::vector<Engine::SpritePtr> frames;
  std::vector<Engine::Handle<FrameAnimate>> list;
  /// True during a pass; other code may set it and read it later to learn whether a pass ran.
  bool isPlaying = false;
};
