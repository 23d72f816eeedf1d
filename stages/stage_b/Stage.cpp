/*
 * Hangs the cave chains on the environment camera at start, and clamps points to the floor
 * rectangle for callers such as ThrowAttack::Target.
 */
#include "stages/stage_b/Stage.h"

#include "battle/Control.h"
#include "battle/StageCamera.h"
#include "battle/StageFloor.h"
#include "engine/render/Camera.h"
#include "foundation/Extensions.h"

namespace Game::StageB {

void Stage::Start() {
  Game::Stage::Start();
  Engine::GameObject* chains = caveChains.Get();
  if (!chains) return;
  StageCamera* cam = Control::CAM();
  Engine::Camera* env = cam ? cam->cameraEnvironment.Get() : nullptr;
  if (!env) {
    Engine::Debug::LogWarning("StageB.Stage: no environment camera for the cave chains");
    return;
  }
  chains->transform()->SetParent(env->transform(), false);
  Extensions::Reset(chains->transform());
  chains->SetActive(true);
}

Engine::Vec2 Stage::KeepInside(Engine::Vec2 point, float edge) {
  // The core gets edge 0, so the margin is taken once, below, from this floor.
  Engine::Vec2 p = Game::Stage::KeepInside(point, 0);
  StageFloor* f = floor.Get();
  if (!f) return p;
  // y grows upward, so topLeft.y is the upper limit. With a left side at -6 and edge 0.35, x = -7
  // becomes -5.65.
  if (p.x < f->topLeft.x + edge) p.x = f->topLeft.x + edge;
  if (p.y > f->topLeft.y - edge) p.y = f->topLeft.y - edge;
  if (p.x > f->bottomRight.x - edge) p.x = f->bottomRight.x - edge;
  if (p.y < f->bottomRight.y + edge) p.y = f->bottomRight.y + edge;
  return p;
}

}  // namespace Game::StageB
