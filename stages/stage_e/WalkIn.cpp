/*
 * Extends the core entrance with a camera close-up held over timed boss poses. BossIn lets the
 * core entrance finish before it looks up the boss, then moves Step from 1 to 3 and frees the
 * camera.
 */
#include "stages/stage_e/WalkIn.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"

namespace Game::StageE {

Boss* WalkIn::BossBorn() {
  Boss* boss = Game::WalkIn::BossBorn();
  if (boss)
    if (AlphaGroup* a = boss->alpha.Get()) a->Set(1);
  return boss;
}

Engine::Routine WalkIn::BossIn() {
  {
    Engine::Routine step = Game::WalkIn::BossIn();
    co_yield std::move(step);
  }
  Engine::Handle<Boss> boss = Control::Boss();
  // Leaving here comes before the camera is touched, so it is not left fixed.
  if (!boss) co_return;
  auto pose = [boss](int step) {
    if (Engine::Animator* a = boss ? boss->animator.Get() : nullptr) a->SetInteger("Step", step);
  };
  if (Engine::Animator* a = boss->animator.Get()) a->SetInteger("Mode", 0);
  pose(1);
  if (StageCamera* cam = Control::CAM()) {
    cam->SetMode(StageCamera::ZoomMode::BossShot);
    // The mode is fixed only after BossShot is set, and freed below before Normal is set, so
    // neither change happens while it is fixed.
    cam->modeFixed = true;
    Engine::Vec2 at = boss->Position();
    cam->transform()->SetLocalPosition({at.x, at.y, -10});
    cam->SetSize(5);
  }
  co_yield Engine::WaitForSeconds{3.5f};
  pose(2);
  co_yield Engine::WaitForSeconds{2};
  pose(3);
  if (StageCamera* cam = Control::CAM()) {
    cam->modeFixed = false;
    cam->SetMode(StageCamera::ZoomMode::Normal);
  }
}

}  // namespace Game::StageE
