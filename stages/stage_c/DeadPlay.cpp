// The cat's death: its paws fly up, it cries twice, its eyes go green and fade, it shakes and
// sinks out of view, and a small cat is revealed where it sat; the stage is won 8.8 s after the
// death blow.

#include <memory>

#include "battle/Control.h"
#include "battle/StageCamera.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/EyesFront.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/Stage.h"

namespace Game::StageC {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

namespace {
void ShowChild(Engine::GameObject* body, const char* name, bool on) {
  if (Engine::GameObject* child = body ? Extensions::GetChild(body, name) : nullptr) child->SetActive(on);
}
}  // namespace

void Boss::Dead() {
  Game::Boss::Dead();
  StartCoroutine(DeadPlay());
}

Engine::Routine Boss::DeadPlay() {
  Engine::Handle<Boss> self(this);
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeShot;
    cam->Hold(StageCamera::ZoomMode::ZoomOut);
  }
  HeadOrder(1);
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Dead");
  shouldWink = false;
  Engine::GameObject* body = front.Get();
  for (const char* group : {"AttackA", "AttackB", "AttackD"}) ShowChild(body, group, false);
  for (const char* paw : {"Hand Left", "Hand Right"}) ShowChild(body, paw, true);
  // A sweep may have left an idle paw switched off: both show for the last pose.
  for (HandIdle* paw : {handLeft.Get(), handRight.Get()})
    if (paw) {
      paw->gameObject()->SetActive(true);
      paw->StartCoroutine(paw->HoldOnAir());
    }
  co_yield Engine::WaitForSeconds{0.3f};
  Control::Play(audioDie2);
  co_yield Engine::WaitForSeconds{0.3f};
  Control::Play(audioDie);
  co_yield Engine::WaitForSeconds{0.4f};

  // The eyes go green and fade.
  std::vector<Engine::Handle<Engine::SpriteRenderer>> balls;
  if (EyesFront* e = eyes.Get())
    for (const char* path : {"EyeBalls/L", "EyeBalls/R"})
      if (Engine::Transform* t = e->transform()->Find(path))
        if (auto* r = t->GetComponent<Engine::SpriteRenderer>()) balls.emplace_back(r);
  auto dim = std::make_shared<FrameRoutine>(0.3f, [balls](float t) {
    for (const auto& h : balls)
      if (Engine::SpriteRenderer* r = h.Get()) r->color = {46 / 255.f, 154 / 255.f, 109 / 255.f, 1 - t};
  });
  co_yield dim;

  if (::Shake* s = catShake.Get()) {
    s->a = 0;
    s->b = 0;
    s->power = 0.1f;
    s->Run(5);
  }
  co_yield Engine::WaitForSeconds{0.5f};
  HeadOrder(-1);
  Vec2 from = Position();
  // Three below the resting point of the floor level, where the table stands lower with it.
  Vec2 to{0, -3};
  if (CatHide* hide = catHide.Get(); hide && FloorLevel() >= 0 && FloorLevel() < static_cast<int>(hide->top.size()))
    to.y += hide->top[static_cast<size_t>(FloorLevel())].y;
  auto sink = std::make_shared<FrameRoutine>(2, [self, from, to](float t) {
    if (Boss* b = self.Get()) b->SetPosition(Vec2::Lerp(from, to, t));
  });
  co_yield sink;

  StageC::Stage* stage = StageObject();
  Engine::GameObject* mini = stage ? stage->minicat.Get() : nullptr;
  if (mini) {
    mini->transform()->SetLocalPosition({0, -0.55f, 0});
    mini->SetActive(true);
  }
  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeShot;
    cam->Hold(StageCamera::ZoomMode::ViaScript);
    if (mini) cam->cameraLook = mini->transform()->position();
  }
  co_yield Engine::WaitForSeconds{5};

  if (StageCamera* cam = Control::CAM()) {
    cam->cameraSize = cam->sizeNormal;
    cam->Hold(StageCamera::ZoomMode::ZoomOut);
  }
  if (Game::Stage* s = Control::Stage()) s->Win();
}

}  // namespace Game::StageC
