/*
 * Runs the boss's death as one timed coroutine that ends by winning the stage. DiePlay leads the
 * animator through the steps of mode 100 and at step 2 waits for playBubble, which DeadBubble
 * raises when the clip's event fires. If the flag is not up in time, DiePlay calls DeadBubble
 * itself, so the effect still appears.
 */
#include "stages/stage_d/BossDie.h"

#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_d/BatFloat.h"
#include "stages/stage_d/Boss.h"

namespace Game::StageD {

void BossDie::Awake() { Engine::AnimationEvents::Register<BossDie>("DeadBubble", &BossDie::DeadBubble); }

Engine::Routine BossDie::DiePlay() {
  Engine::Handle<Boss> b = boss;
  if (!b) co_return;
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeIn;
    cam->cameraLook = b->transform()->position();
    // Whatever held the camera before (the crossing) gives way to the death.
    cam->Hold(StageCamera::ZoomMode::BossShot);
  }
  if (BatFloat* f = b->batFloat.Get()) f->SetEnabled(false);
  Engine::Handle<Engine::Animator> anim = b->animator;
  if (anim) {
    // Written straight to the animator, because the boss's own BodyMode does nothing once it is
    // dead.
    anim->SetInteger("Mode", 100);
    anim->SetInteger("Step", 0);
  }
  co_yield Engine::WaitForSeconds{0.3f};

  if (anim) anim->SetInteger("Step", 1);
  co_yield Engine::WaitForSeconds{2.2f};
  if (!b) co_return;

  if (anim) anim->SetInteger("Step", 2);
  if (AlphaGroup* a = b->shadowAlpha.Get()) a->Set(0);
  // Lowered before the wait, so an earlier DeadBubble call cannot end it at once.
  playBubble = false;
  float until = Engine::Time::time() + kBubbleWait;
  Engine::Handle<BossDie> self(this);
  Engine::WaitUntil burst{[self, until] { return !self || self->playBubble || Engine::Time::time() >= until; }};
  co_yield burst;
  if (!self) co_return;
  if (!playBubble) {
    Engine::Debug::LogError("StageD.BossDie: the death clip never called DeadBubble; the death goes on");
    DeadBubble();
  }

  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeOut;
    cam->Hold(StageCamera::ZoomMode::ZoomOut);
  }
  // If the whole bubble wait is used up, the win comes about 8.5 s after the start: 0.3 + 2.2 + 4
  // + 2.
  co_yield Engine::WaitForSeconds{2};
  if (Game::Stage* stage = Control::Stage()) stage->Win();
}

void BossDie::DeadBubble() {
  // A clip event arriving after DiePlay's own call only applies the same settings again.
  playBubble = true;
  Boss* b = boss.Get();
  Game::Stage* stage = Control::Stage();
  if (Engine::GameObject* fx = effect.Get()) {
    // Keeps its world place but leaves its old parent, so hiding or destroying that parent does
    // not take the effect along.
    if (stage && stage->effects) fx->transform()->SetParent(stage->effects.Get(), true);
    if (b) fx->transform()->SetPosition(b->transform()->position());
    fx->SetActive(true);
  }
  if (Engine::ParticleSystem* p = bats.Get()) p->noise.enabled = false;
}

}  // namespace Game::StageD
