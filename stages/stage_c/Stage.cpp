/*
 * Picks the camera's look point and size from the floor's `next` level and, on the first two
 * levels, from whether the boss's front body is showing. Without a floor it uses level 0.
 */
#include "stages/stage_c/Stage.h"

#include "battle/Control.h"
#include "battle/StageCamera.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/FloorC.h"

namespace Game::StageC {

void Stage::Revive() {
  Game::Stage::Revive();
  ++revives;
  if (StageCamera* cam = Control::CAM()) cam->modeFixed = false;
  ZoomCamera();
}

void Stage::ZoomCamera() {
  StageCamera* cam = Control::CAM();
  FloorC* floor = floorFall.Get();
  int level = floor ? floor->next : 0;
  // Also guards the fixed indexes below: entry 1 is read only at level 1, entry 2 only from level
  // 2 on.
  if (!cam || level < 0 || level >= static_cast<int>(camSize.size())) return;
  StageC::Boss* boss = dynamic_cast<StageC::Boss*>(Control::Boss());
  bool shown = boss && boss->front && boss->front->activeSelf();
  Engine::Vec2 look;
  float size = cam->cameraSize;
  if (level == 0) {
    look = shown ? camLook1M : camLook1R;
    size = shown ? camSize1M : camSize1R;
  } else if (level == 1) {
    look = shown ? camLook2M : camLook2R;
    size = camSize[1];
  } else {
    look = camLook3;
    size = camSize[2];
  }
  cam->cameraLook = {look.x, look.y, 0};
  cam->cameraSize = size;
}

}  // namespace Game::StageC
