#pragma once
// The third stage's stage object: holds the collapsing floor and frames the camera for each
// floor level (the walk-in fixes the camera to this framing for the whole battle).

#include <vector>

#include "battle/Stage.h"

namespace Game::StageC {

class FloorC;

class Stage : public Game::Stage {
  ENGINE_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  /// The base revive (the effects go), counted; the camera is unlocked and framed again.
  void Revive() override;
  /// The camera's look point and size for the floor level; nothing for a level that `camSize`
  /// does not reach.
  void ZoomCamera();

  Engine::Handle<FloorC> floorFall;
  std::vector<float> camSize;  ///< by floor level; entries 1 and 2 are used
  float camSize1M = 8.5f, camSize1L = 8.5f, camSize1R = 8.5f;
  float camSize2M = 8.5f, camSize2L = 8.5f, camSize2R = 8.5f, camSize3 = 8.5f;
  Engine::Vec2 camLook1M, camLook1L, camLook1R;
  Engine::Vec2 camLook2M, camLook2L, camLook2R;
  Engine::Vec2 camLook3;
  Engine::Handle<Engine::GameObject> minicat;
  /// The cat's table (the small cat's seat on it): it stands at `tableAt` at floor level 0 and,
  /// as each show brings the cat to its lower resting point, comes down by as much with it.
  Engine::Handle<Engine::Transform> table;
  Engine::Vec2 tableAt;
  int revives = 0;  ///< revives so far: routines that outlived one spawn nothing
};

}  // namespace Game::StageC
