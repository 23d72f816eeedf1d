#include "stages/stage_a/DashAttack.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/RoleRoutine.h"
#include "battle/Spawn.h"
#include "battle/StageCamera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Lines.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/FrameRoutine.h"
#include "services/state/GameData.h"
#include "stages/stage_a/BossBody.h"

namespace Game::StageA {

using Engine::Vec2;
using Engine::Vec3;
using Zoom = StageCamera::ZoomMode;

/// The dash's mover: a role tween that can be told to stop, and then ends at its next poll. A
/// routine is never stopped from inside its own step, which would free the step while it runs.
class DashAttack::Mover : public RoleRoutine {
 public:
  using RoleRoutine::RoleRoutine;
  bool KeepWaiting() override { return !stopped && RoleRoutine::KeepWaiting(); }
  bool stopped = false;
};

namespace {
void Show(Engine::Renderer* r, bool v) {
  if (r) r->gameObject()->SetActive(v);
}
}  // namespace

void DashAttack::init() {
  BossAction::init();
  if (Boss* b = boss.Get()) {
    Engine::Handle<DashAttack> self = this;
    int walls = Engine::LayerMask::NameToLayer("Walls");
    b->onRigid.AddListener([self, walls](const Engine::Collision2D& c) {
      DashAttack* d = self.Get();
      if (!d) return;
      Engine::GameObject* touched = c.collider ? c.collider->gameObject() : c.gameObject;
      d->hitwall = touched && touched->layer() == walls;
    });
  }
  if (Engine::TrailRenderer* trail = redEye.Get()) trail->SetSortingLayerName("Roles");
}

bool DashAttack::Check() {
  if (!BossAction::Check()) return false;
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  return b && h && Vec2::Distance(h->Position(), b->Position()) > minDistance;
}

void DashAttack::Act() {
  BossAction::Act();
  GameData* data = GameData::Share();
  speedMultiple = data && data->ExpertMode ? 1.25f : 1;
  coAct = StartCoroutine(WindUp());
}

Engine::Routine DashAttack::WindUp() {
  Engine::Handle<Boss> self = boss;
  StageCamera::Mode(Zoom::FullOut);
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!self) co_return;
  self->FaceToHero();
  Engine::WaitUntil turning = WaitTurn();
  co_yield turning;
  Engine::WaitWhile chainedAgain = WaitChain();
  co_yield chainedAgain;
  if (!self) co_return;

  // The glow is the hub's, so that it finishes even when the action is ended meanwhile.
  auto glow = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(1.f, [self](float t) {
    if (Boss* b = self.Get())
      if (BossBody* body = b->body.Get()) body->Eyes(Engine::Mathf::Lerp(1.4f, 3, t));
  });
  glowing = Control::Run(Engine::WaitPtr(glow));
  if (BossBody* body = self->body.Get()) body->Trigger("Shock");
  if (Engine::ParticleSystem* c = charging.Get()) {
    c->emission.enabled = true;
    c->Play(true);
  }
  Control::Play(audioWoo);
  // The action stays current: the end of the wind-up pose launches the dash (OnShockEnd).
}

void DashAttack::OnShockEnd() {
  Boss* b = boss.Get();
  // Only the wind-up of the current action launches a dash, and only one at a time.
  if (!b || b->action.Get() != this || co) return;
  BossBody* body = b->body.Get();
  if (body) {
    Show(body->body.Get(), false);
    Show(body->shadow.Get(), false);
  }
  Show(dashBody.Get(), true);

  MyHero::Hero* h = hero.Get();
  Vec2 dir = h ? (h->Position() - b->Position()).Normalized() : Vec2{b->face == Role::FaceTo::Left ? -1.f : 1.f, 0};
  bool left = dir.x < 0;
  b->face = left ? Role::FaceTo::Left : Role::FaceTo::Right;
  b->FlipBody(left);

  angle = CalcAngle(dir);
  if (Engine::SpriteRenderer* d = dashBody.Get()) d->transform()->SetLocalEulerAngles({0, 0, angle});
  if (Engine::Collider2D* area = attackArea.Get()) {
    area->transform()->SetLocalEulerAngles({0, 0, angle});
    area->SetEnabled(true);
  }
  if (Engine::ParticleSystem* c = charging.Get()) c->emission.enabled = false;

  if (Engine::GameObject* smoke =
          Spawn(prefabSmoke.Get(), Effects(), b->transform()->position(),
                b->mover ? b->mover->localScale() : Vec3{1, 1, 1}, "the dash smoke")) {
    Vec3 e = dashBody ? dashBody->transform()->localEulerAngles() : Vec3{0, 0, angle};
    smoke->transform()->SetLocalEulerAngles(left ? e : e * -1);
  }

  Control::Play(audioDash);
  hitwall = false;
  dashRun = Runs();
  Engine::Handle<DashAttack> self = this;
  Engine::Handle<Boss> owner = b;
  Engine::Rigidbody2D* rb = b->GetComponent<Engine::Rigidbody2D>();
  Engine::Handle<Engine::Rigidbody2D> body2d = rb;
  mover = std::make_shared<Mover>(
      b, 0.7f,
      [self, owner, body2d, dir](float) {
        DashAttack* d = self.Get();
        Boss* x = owner.Get();
        if (!d || !x) return;
        if (d->hitwall) {
          d->OnDashEnd();
          return;
        }
        Vec2 next = x->Position() + dir * d->speed * d->speedMultiple * Engine::Time::deltaTime();
        if (Engine::Rigidbody2D* r = body2d.Get()) r->MovePosition(next);
        else x->SetPosition(next);
      },
      // A dash that meets no wall ends with its run, as at a wall.
      [self] {
        if (DashAttack* d = self.Get()) d->OnDashEnd();
      });
  co = StartCoroutine(Engine::WaitPtr(mover));
}

void DashAttack::OnDashEnd() {
  if (!StopDash()) return;
  Boss* b = boss.Get();
  if (IsCurrent(dashRun)) {
    StageCamera::Mode(Zoom::Normal);
    ActionEnd(false);
  } else if (b && !b->action) {
    // Its action was ended from outside while it flew (a chain lock): no newer action owns the
    // camera, which comes back from the full view.
    StageCamera::Mode(Zoom::Normal);
  }
}

bool DashAttack::StopDash() {
  bool dashing = mover != nullptr;
  if (mover) mover->stopped = true;
  mover.reset();
  co = {};
  if (!dashing) return false;
  Boss* b = boss.Get();
  Show(dashBody.Get(), false);
  if (BossBody* body = b ? b->body.Get() : nullptr) {
    Show(body->body.Get(), true);
    Show(body->shadow.Get(), true);
  }
  if (Engine::Collider2D* area = attackArea.Get()) area->SetEnabled(false);
  return true;
}

void DashAttack::End() {
  BossAction::End();
  // However the action ends (its dash's end, a chain lock, a revive), the wind-up is over.
  if (glowing) Engine::RoutineScheduler::Stop(glowing);
  glowing = {};
  if (Engine::ParticleSystem* c = charging.Get()) c->emission.enabled = false;
  if (Boss* b = boss.Get())
    if (BossBody* body = b->body.Get()) body->Eyes(1.4f);
  // A launched dash runs on to its wall; one whose mover died with the battle's object (a
  // revive) is over now.
  if (co.IsRunning()) return;
  StopDash();
  StageCamera::Mode(Zoom::Normal);
}

void DashAttack::Update() {
  if (!co) return;
  Engine::Collider2D* area = attackArea.Get();
  MyHero::Hero* h = hero.Get();
  Boss* b = boss.Get();
  if (!area || !area->enabled() || !h || !b || !h->Hit(b, area)) return;
  Vec2 d = (h->Position() - b->Position()).Normalized();
  angleHit = CalcAngle(d);
  if (angleHit != 0) angleHit = Engine::Random::value() * 30 * Engine::Mathf::Sign(angleHit);
  else angleHit = Engine::Random::Range(-30.f, 30.f);
  Blow(h, 0.2f, d, 0.4f, angleHit);
  // One hit per dash.
  area->SetEnabled(false);
}

}  // namespace Game::StageA
