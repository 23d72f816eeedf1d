/*
 * Moves the boss through the whole crossing in one coroutine, while Update drops the mines in
 * parallel. The two meet in isBombing and flyDir: the coroutine sets the heading before it raises
 * the flag, and lowers the flag once the crossing ends. Rising and descending change the mover's
 * local position and fade the shadow; the crossing moves the boss itself.
 */
#include "stages/stage_d/AttackE.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "engine/physics/LayerMask.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Extensions.h"
#include "foundation/FrameRoutine.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_d/BatFloat.h"

namespace Game::StageD {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

void AttackE::Act() {
  isBombing = false;
  BossAction::Act();
  StartSequence(Run());
}

void AttackE::Shadow(float t) {
  if (Engine::Transform* s = shadowScale.Get()) s->SetLocalScale({t, t, t});
  if (AlphaGroup* a = shadowAlpha.Get()) a->Set(t);
}

void AttackE::Update() {
  BossAction::Update();
  Boss* b = boss.Get();
  if (!isBombing || !b || Engine::Time::time() < mineNext) return;
  static const int floorMask = Engine::LayerMask::GetMask({"Floor"});
  Vec2 at = b->Position();
  // A ray without direction tests whether the boss is over the floor at this point. Off the floor
  // the method leaves before touching mineNext, so the first frame back over the floor can drop a
  // mine at once.
  if (Engine::Physics2D::Raycast(at, Vec2::Zero(), floorMask, hits.data(), static_cast<int>(hits.size()), 10) <= 0) return;
  Vec2 side = Extensions::Rotate(flyDir, dropped % 2 == 0 ? 90.f : -90.f) * Engine::Random::Range(0.3f, 0.6f);
  PrefabStore* store = b->store.Get();
  Engine::GameObject* mine = store ? store->Clone("Mine") : nullptr;
  if (mine) {
    Game::Stage* stage = Control::Stage();
    if (stage && stage->effects) mine->transform()->SetParent(stage->effects.Get(), true);
    mine->transform()->SetPosition({at.x + side.x, at.y + side.y, 0});
  }
  // The clock and the counter advance even when no mine could be cloned, so the rhythm and the
  // sound go on.
  mineNext = Engine::Time::time() + mineEach;
  dropped += 1;
  Control::Play(audioDropBomb);
}

Engine::Routine AttackE::Run() {
  Engine::WaitWhile chained = WaitChain();
  Engine::Handle<Boss> b = boss;
  Engine::Handle<AttackE> self(this);
  if (!b) co_return;
  co_yield chained;
  if (!b) co_return;
  b->BodyMode(5);
  // BatFloat rewrites its object's local position as it updates, so it stays off until the boss is
  // hovering again.
  if (BatFloat* f = b->batFloat.Get()) f->SetEnabled(false);
  co_yield Engine::WaitForSeconds{1};

  co_yield chained;
  if (!b) co_return;
  b->isHighFly = true;
  Engine::Handle<Engine::Transform> mover = b->mover;
  // The callback holds handles, so a frame that runs after either object is gone leaves it alone.
  auto rise = std::make_shared<FrameRoutine>(3, [self, mover](float t) {
    if (Engine::Transform* m = mover.Get()) m->SetLocalPosition({0, 10 * t, 0});
    if (AttackE* a = self.Get()) a->Shadow(1 - t);
  });
  co_yield rise;
  if (!b) co_return;

  b->wingSound = false;
  // The path runs through a random point c within 4 of the origin. s lies up to 20 before c, and e
  // lies 20 beyond it: c = (2, 0) with a random vector of (0.5, 0) gives s = (-8, 0) and e = (22,
  // 0).
  Vec2 c = Engine::Random::insideUnitCircle() * 4;
  Vec2 s = c - Engine::Random::insideUnitCircle() * 20;
  Vec2 e = c + (c - s).Normalized() * 20;
  if (Engine::Transform* m = mover.Get()) m->SetLocalPosition({0, 0, 0});
  Shadow(1);
  if (StageCamera* cam = Control::CAM()) {
    cam->SetMode(StageCamera::ZoomMode::ViaScript);
    cam->modeFixed = true;
    cam->cameraLook = {0, 0, 0};
    cam->cameraSize = cam->sizeNormal;
  }

  co_yield chained;
  if (!b) co_return;
  if (Engine::GameObject* g = flyHide.Get()) g->SetActive(false);
  if (Engine::GameObject* g = flyBody.Get()) g->SetActive(true);
  flyDir = (e - s).Normalized();
  // The 90 degrees come off because the flying art points up: heading up gives 0, heading right
  // gives -90.
  if (Engine::GameObject* g = flyBody.Get()) g->transform()->SetLocalRotation(Vec2::SignedAngle(Vec2::Right(), flyDir) - 90);
  isBombing = true;
  Control::Play(audioFlyThough);
  auto cross = std::make_shared<FrameRoutine>(1, [b, s, e](float t) {
    if (Boss* x = b.Get()) x->SetPosition(Vec2::Lerp(s, e, t));
  });
  co_yield cross;
  isBombing = false;
  if (!b) co_return;

  co_yield chained;
  if (!b) co_return;
  if (Engine::GameObject* g = flyHide.Get()) g->SetActive(true);
  if (Engine::GameObject* g = flyBody.Get()) g->SetActive(false);
  b->SetPosition({0, 0});
  auto descend = std::make_shared<FrameRoutine>(3, [self, mover](float t) {
    if (Engine::Transform* m = mover.Get()) m->SetLocalPosition({0, 10 * (1 - t), 0});
    if (AttackE* a = self.Get()) a->Shadow(t);
  });
  co_yield descend;
  if (!b) co_return;

  co_yield chained;
  if (!b) co_return;
  b->wingSound = false;
  b->BodyStep(3);
  co_yield Engine::WaitForSeconds{1};
  if (!b) co_return;

  // The camera is released in the reverse order of its setup: modeFixed goes off before the mode
  // changes.
  if (StageCamera* cam = Control::CAM()) {
    cam->modeFixed = false;
    cam->SetMode(StageCamera::ZoomMode::Normal);
  }
  b->isHighFly = false;
  b->isOnLand = true;
  co_yield Engine::WaitForSeconds{1};

  co_yield chained;
  if (!b) co_return;
  b->BodyStep(4);
  b->isOnLand = false;
  co_yield Engine::WaitForSeconds{0.7f};

  co_yield chained;
  if (!b) co_return;
  b->BodyMode(0);
  if (BatFloat* f = b->batFloat.Get()) f->SetEnabled(true);
  // This attack waits out its own freeze and ends the action directly instead of running Rest().
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

}  // namespace Game::StageD
