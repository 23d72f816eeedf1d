/*
 * Wraps the core entrance with this stage's camera, hero position and cat. Run sets the camera
 * before the core sequence and fixes it afterwards; BossIn lets the core part finish, then brings
 * up the cat, its paws and its eyes in timed steps.
 */
#include "stages/stage_c/WalkIn.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/EyesFront.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/LookHero.h"

namespace Game::StageC {

MyHero::Hero* WalkIn::HeroBorn() {
  MyHero::Hero* hero = Game::WalkIn::HeroBorn();
  if (hero) hero->SetPosition({0, 5});
  return hero;
}

Engine::Routine WalkIn::Run() {
  StageCamera::Mode(StageCamera::ZoomMode::ViaScript);
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = 12;
    cam->cameraLook = {0, 8, 0};
    // Position and size are set directly along with their targets, so the entrance starts in this
    // framing.
    cam->transform()->SetLocalPosition({0, 8, 0});
    cam->SetSize(12);
  }
  Engine::Routine core = Game::WalkIn::Run();
  co_yield std::move(core);
  if (Game::Stage* stage = Control::Stage()) stage->IsFixedCamera = true;
}

Engine::Routine WalkIn::BossIn() {
  Engine::Routine core = Game::WalkIn::BossIn();
  co_yield std::move(core);
  // Held as a handle and tested after each wait, because the boss may be gone when the routine
  // resumes.
  Engine::Handle<Boss> boss = dynamic_cast<Boss*>(Control::Boss());
  if (!boss) co_return;
  Control::Play(audioMoe);
  co_yield Engine::WaitForSeconds{0.5f};
  if (!boss) co_return;
  if (::AlphaGroup* a = boss->alpha.Get()) a->Set(1);
  if (CatHide* h = boss->catHide.Get()) h->Show(3);
  // The paws start 0.2 s before the 3 s rise ends, and the eyes begin to follow as it ends.
  co_yield Engine::WaitForSeconds{2.8f};
  if (!boss) co_return;
  if (Engine::SortingGroup* g = boss->sortHead.Get()) g->sortingOrder = 5;
  HandIdle::SetStyle(boss.Get(), HandIdle::Style::OnTable);
  co_yield Engine::WaitForSeconds{0.2f};
  if (!boss) co_return;
  if (EyesFront* e = boss->eyes.Get())
    if (LookHero* look = e->eyeballs.Get()) look->SetEnabled(true);
}

}  // namespace Game::StageC
