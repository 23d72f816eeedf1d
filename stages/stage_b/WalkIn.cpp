/*
 * Places the hero and the boss, then plays the entrance as cooperating coroutines. BossIn lets the
 * core entrance finish, starts the silhouette's fade and the gate's opening beside itself, and
 * walks the boss down one unit for each signal from the body's onWalkOpen hook. Only then does it
 * run GateClose and strike the pose. The boss is held by handle and checked again after the waits,
 * since it may be gone by then.
 */
#include "stages/stage_b/WalkIn.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/MapSfx.h"
#include "foundation/Shake.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;
using Engine::Vec3;

namespace {
// Null when there is no boss or it is not this stage's type, so callers must check.
Boss* TheBoss() { return dynamic_cast<Boss*>(Control::Boss()); }
}  // namespace

MyHero::Hero* WalkIn::HeroBorn() {
  MyHero::Hero* hero = Game::WalkIn::HeroBorn();
  if (hero) hero->SetPosition({0, 0});
  return hero;
}

Game::Boss* WalkIn::BossBorn() {
  Game::Boss* core = Game::WalkIn::BossBorn();
  if (!core) return nullptr;
  // A kinematic body is not moved by forces or gravity, which would otherwise disturb the scripted
  // walk.
  if (auto* rb = core->GetComponent<Engine::Rigidbody2D>()) rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
  core->SetPosition({0, kTop});
  if (Boss* b = dynamic_cast<Boss*>(core))
    if (Engine::SpriteRenderer* black = b->walkInBlackBody.Get()) black->gameObject()->SetActive(true);
  return core;
}

Engine::Routine WalkIn::BossIn() {
  Engine::Routine core = Game::WalkIn::BossIn();
  co_yield std::move(core);
  Engine::Handle<Boss> boss = TheBoss();
  if (!boss) co_return;
  // Each step is measured from the boss's current place, so the start must be exact: 10.5 less
  // four steps of 1 gives 6.5.
  boss->SetPosition({0, kTop});
  if (AlphaGroup* a = boss->alpha.Get()) a->Set(1);
  if (StageCamera* cam = Control::CAM()) {
    cam->SetSize(5);
    cam->modeFixed = false;
    cam->SetMode(StageCamera::ZoomMode::FullOut);
  }
  // Both are started without waiting, so the fade and the gate run on while the boss walks.
  StartCoroutine(SilhouetteFade());
  StartCoroutine(GateOpen());

  hasStep = false;
  Engine::Handle<WalkIn> self = this;
  if (BossBody* body = boss->body.Get())
    body->onWalkOpen = [self] {
      if (WalkIn* w = self.Get()) w->hasStep = true;
    };
  if (Engine::Animator* anim = boss->animator.Get()) anim->SetBool("Walk", true);
  for (int i = 0; i < kSteps; ++i) {
    Engine::WaitUntil open{[self] { return !self || self->hasStep; }};
    co_yield open;
    // Cleared before the glide, unlike in WalkClose: a step frame that fires during these 0.25 s
    // is kept and starts the next step without a wait.
    hasStep = false;
    if (!boss) co_return;
    Vec2 a = boss->Position();
    Vec2 b = a + Vec2{0, -1};
    auto step = std::make_shared<FrameRoutine>(0.25f, [boss, a, b](float t) {
      if (Boss* x = boss.Get()) x->SetPosition(Vec2::Lerp(a, b, t));
    });
    co_yield step;
    if (!boss) co_return;
    if (MapSfx* s = boss->sfx.Get()) s->PlaySfx(boss->audioMoveStep);
  }

  // With a shake GateClose returns after 0.2 + 0.5 = 0.7 s, while its tween takes 1.5 s, so the
  // pose begins with the gate still sinking.
  Engine::Routine closing = GateClose();
  co_yield std::move(closing);
  if (!boss) co_return;
  if (Engine::Animator* anim = boss->animator.Get()) anim->SetBool("Walk", false);
  if (BossBody* body = boss->body.Get()) body->Trigger("Pose");
  if (MapSfx* s = boss->sfx.Get()) s->PlaySfx(boss->audioHammerDown);
  Engine::WaitUntil done{[self] { return !self || self->finish; }};
  co_yield done;
}

Engine::Routine WalkIn::SilhouetteFade() {
  Boss* b = TheBoss();
  Engine::Handle<Engine::SpriteRenderer> black = b ? b->walkInBlackBody : Engine::Handle<Engine::SpriteRenderer>{};
  if (!black) co_return;
  Engine::Color from = Engine::Color32(46, 26, 32, 255).ToColor();
  // The sprite is looked up through its handle on every call, so the fade simply does nothing if
  // the sprite goes away.
  auto fade = std::make_shared<FrameRoutine>(2.f, [black, from](float t) {
    if (Engine::SpriteRenderer* r = black.Get()) r->color = Engine::Color::Lerp(from, Engine::Color::White(), t);
  });
  co_yield fade;
  if (Engine::SpriteRenderer* r = black.Get()) r->gameObject()->SetActive(false);
}

// Positions are local to the gate's parent: (0, 0, 0) is closed and (0, 4, 0) is open.
Engine::Routine WalkIn::GateTween(Vec3 from, Vec3 to) {
  Engine::Handle<Engine::GameObject> g = gate;
  auto move = std::make_shared<FrameRoutine>(1.5f, [g, from, to](float t) {
    if (Engine::GameObject* go = g.Get()) go->transform()->SetLocalPosition(Vec3::Lerp(from, to, t));
  });
  co_yield move;
}

Engine::Routine WalkIn::GateOpen() {
  // Without a shake the 0.3 s delay is skipped and the gate rises at once. The handle is read
  // again after the wait because the shake may have gone.
  if (::Shake* s = gateShake.Get()) {
    s->SetEnabled(true);
    co_yield Engine::WaitForSeconds{0.3f};
    if (::Shake* again = gateShake.Get()) again->SetEnabled(false);
  }
  StartCoroutine(GateTween({0, 0, 0}, {0, 4, 0}));
  // This delays only a caller that waits for the routine; BossIn does not.
  co_yield Engine::WaitForSeconds{0.8f};
}

Engine::Routine WalkIn::GateClose() {
  // The layers change before the sinking starts, so that the gate comes down behind the boss, who
  // has already walked out.
  for (Engine::TilemapRenderer* r : {gateRender.Get(), frontRender.Get(), coverRender.Get()}) {
    if (!r) continue;
    r->SetSortingLayerName("Default");
    r->sortingOrder = -1;
  }
  StartCoroutine(GateTween({0, 4, 0}, {0, 0, 0}));
  if (!gateShake) co_return;
  co_yield Engine::WaitForSeconds{0.2f};
  if (::Shake* s = gateShake.Get()) s->SetEnabled(true);
  co_yield Engine::WaitForSeconds{0.5f};
  if (::Shake* s = gateShake.Get()) s->SetEnabled(false);
}

}  // namespace Game::StageB
