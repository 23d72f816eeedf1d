/*
 * Wraps the core entrance with a held camera, fog and a boss that arrives in two stages. Run
 * starts FogOn without waiting for it and then waits for the core routine; BossBorn and BossIn
 * replace the core's placing and arrival of the boss. The scene may go away during a wait, so the
 * coroutines keep its objects in handles and test them again before use.
 */
#include "stages/stage_d/WalkIn.h"

#include <memory>

#include "battle/Control.h"
#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "engine/render/PostProcess.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Global.h"
#include "stages/stage_d/Boss.h"

namespace Game::StageD {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

Engine::Routine WalkIn::Run() {
  if (StageCamera* cam = Control::CAM()) {
    cam->SetMode(StageCamera::ZoomMode::ViaScript);
    cam->modeFixed = true;
    cam->cameraLook = {0, 0, 0};
    cam->transform()->SetLocalPosition({0, 0, -10});
  }
  // Awaiting the fog would hold the entrance back by about two seconds.
  Coro::Run(FogOn());
  Engine::Routine entrance = Game::WalkIn::Run();
  co_yield std::move(entrance);
  // The camera is asked for again, as the pointer from before the entrance may no longer be valid.
  if (StageCamera* cam = Control::CAM()) {
    cam->modeFixed = false;
    cam->SetMode(StageCamera::ZoomMode::Normal);
  }
}

Engine::Routine WalkIn::FogOn() {
  // Runs past the scene on the persistent runner: nothing of the walk-in is touched after the
  // first wait, and the fog only through its handle.
  Control* hub = Control::Share();
  // Without a hub the handle stays empty and the routine ends after its first wait.
  Engine::Handle<Engine::Fog2D> fog = hub ? hub->fogs : Engine::Handle<Engine::Fog2D>();
  co_yield Engine::WaitForSeconds{1};
  if (!fog) co_return;
  fog->SetEnabled(true);
  auto thicken = std::make_shared<FrameRoutine>(1, [fog](float t) {
    if (Engine::Fog2D* f = fog.Get()) f->density = Engine::Mathf::Lerp(0, 0.36f, t);
  });
  // Stepped by hand, so that it stops the frame the fog goes.
  while (fog && thicken->KeepWaiting()) co_yield nullptr;
}

Game::Boss* WalkIn::BossBorn() {
  Game::Boss* b = Game::WalkIn::BossBorn();
  // The same point as the left end of the streak in BossIn.
  if (b) b->SetPosition({-10, 0});
  return b;
}

Engine::Routine WalkIn::BossIn() {
  // A boss of another type makes the cast null, and the arrival ends at once.
  Engine::Handle<StageD::Boss> boss = dynamic_cast<StageD::Boss*>(Control::Boss());
  if (!boss) co_return;
  Vec2 l{-10, 0}, r{10, 0};
  if (AlphaGroup* a = boss->alpha.Get()) a->Set(1);
  boss->SetPosition(l);
  if (Engine::GameObject* g = boss->flyHide.Get()) g->SetActive(false);
  if (Engine::GameObject* g = boss->flyBody.Get()) g->SetActive(true);
  boss->transform()->SetLocalRotation(-90);
  Control::Play(audioFly1);
  // Twenty units in 0.3 s, about 67 units per second.
  auto streak = std::make_shared<FrameRoutine>(0.3f, [boss, l, r](float t) {
    if (StageD::Boss* x = boss.Get()) x->SetPosition(Vec2::Lerp(l, r, t));
  });
  co_yield streak;
  if (!boss) co_return;

  if (StageCamera* cam = Control::CAM()) cam->cameraSize = 15;
  // The boss itself jumps to the centre; the height of the descent is played by the mover's local
  // offset alone.
  boss->SetPosition({0, 0});
  if (Engine::GameObject* g = boss->flyHide.Get()) g->SetActive(true);
  if (Engine::GameObject* g = boss->flyBody.Get()) g->SetActive(false);
  boss->transform()->SetLocalRotation(0);
  if (Engine::Animator* a = boss->animator.Get()) a->SetBool("Fly", true);
  boss->wingSound = true;
  Engine::Handle<Engine::Transform> mover = boss->mover;
  Engine::Handle<Engine::Transform> shadow = boss->shadowScale;
  Engine::Handle<AlphaGroup> shade = boss->shadowAlpha;
  auto descend = std::make_shared<FrameRoutine>(3, [mover, shadow, shade](float t) {
    // At t = 0.25 the mover is still 7.5 up and the shadow has a quarter of its size and alpha; at
    // 1 the offset is 0 and the shadow is full.
    if (Engine::Transform* m = mover.Get()) m->SetLocalPosition({0, 10 * (1 - t), 0});
    if (Engine::Transform* s = shadow.Get()) s->SetLocalScale({t, t, t});
    if (AlphaGroup* a = shade.Get()) a->Set(t);
  });
  co_yield descend;
  if (!boss) co_return;
  // The flapping clip and the wing sound were switched on together before the descent, so they
  // must go off together here.
  if (Engine::Animator* a = boss->animator.Get()) a->SetBool("Fly", false);
  boss->wingSound = false;
}

}  // namespace Game::StageD
