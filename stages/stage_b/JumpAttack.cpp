/*
 * Takes the boss off the ground and drops it on the hero with two tweens. During the lift only the
 * mover rises and fades, while the boss's own position stays put; it is then moved to the hero and
 * the mover sinks back to zero before Land strikes. The away flag tells Restore, called from End,
 * whether a jump was cut short, so after a completed landing it changes nothing.
 */
#include "stages/stage_b/JumpAttack.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;
using Engine::Vec3;

void JumpAttack::Act() {
  BossAction::Act();
  coAct = StartCoroutine(Run());
}

void JumpAttack::End() {
  BossAction::End();
  Restore();
}

Engine::Routine JumpAttack::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!boss) co_return;
  BodyMode(6);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{0.5f};
  Engine::WaitWhile chained2 = WaitChain();
  co_yield chained2;
  if (!boss) co_return;
  BodyStep(2);
  co_yield Engine::WaitForSeconds{waitJump};
  Engine::WaitWhile chained3 = WaitChain();
  co_yield chained3;
  if (!boss) co_return;

  // Lift-off: out of reach until the landing.
  if (Engine::BoxCollider2D* box = boss->box.Get()) box->SetEnabled(false);
  away = true;
  BodyStep(3);
  Control::Play(audioJump);
  boss->Clone("JumpUp", boss->Position(), {1, 1, 1});
  Engine::Handle<Boss> self = boss;
  Engine::Handle<Engine::GameObject> shade = shadow;
  float high = jumpHigh;
  // At t = 0.25 with jumpHigh 1 the mover stands at 0.25, and the shadow's scale and the alpha are
  // both 0.75.
  auto lift = std::make_shared<FrameRoutine>(animeSecA, [self, shade, high](float t) {
    Boss* b = self.Get();
    if (!b) return;
    if (Engine::Transform* m = b->mover.Get()) m->SetLocalPosition({0, high * t, 0});
    if (Engine::GameObject* s = shade.Get()) s->transform()->SetLocalScale({1 - t, 1 - t, 1});
    if (AlphaGroup* a = b->alpha.Get()) a->Set(1 - t);
  });
  co_yield lift;
  co_yield Engine::WaitForSeconds{waitSky};
  Engine::WaitWhile chained4 = WaitChain();
  co_yield chained4;
  if (!boss || !hero) co_return;

  // The fall, onto where the hero stands now.
  boss->SetPosition(hero->Position());
  BodyStep(4);
  // The body animation stands still during the fall; Land, or Restore after an early end, sets the
  // speed back to 1.
  if (Engine::Animator* a = boss->animator.Get()) a->speed = 0;
  if (BossBody* body = boss->body.Get())
    if (auto* sprite = body->GetComponent<Engine::SpriteRenderer>(); sprite && fallSprite) sprite->sprite = fallSprite;
  // The fall starts from the mover's actual height, not from jumpHigh, so it joins up with
  // wherever the lift left it.
  Vec3 from = boss->mover ? boss->mover->localPosition() : Vec3{};
  auto fall = std::make_shared<FrameRoutine>(animeSecB, [self, shade, from](float t) {
    Boss* b = self.Get();
    if (!b) return;
    if (Engine::Transform* m = b->mover.Get()) m->SetLocalPosition(Vec3::Lerp(from, Vec3::Zero(), t));
    if (Engine::GameObject* s = shade.Get()) s->transform()->SetLocalScale({t, t, 1});
    if (AlphaGroup* a = b->alpha.Get()) a->Set(t);
  });
  co_yield fall;
  if (!boss) co_return;
  Land();

  // The boss has landed but away stays true through this wait, so an action ended here still gets
  // its hit box back from Restore.
  Engine::WaitWhile chained5 = WaitChain();
  co_yield chained5;
  if (!boss) co_return;
  if (Engine::BoxCollider2D* box = boss->box.Get()) box->SetEnabled(true);
  away = false;
  if (Engine::Animator* a = boss->animator.Get()) a->speed = 1;
  BodyMode(0);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd();
}

// The boss must exist here: Run checks it just before the call, and the pointer is used without
// another test.
void JumpAttack::Land() {
  Boss* b = boss.Get();
  // The speed comes back before the trigger, so the landing animation can run.
  if (Engine::Animator* a = b->animator.Get()) a->speed = 1;
  if (BossBody* body = b->body.Get()) body->Trigger("Fall");
  b->Clone("LandCrack", b->Position(), {1, 1, 1});
  if (Engine::Collider2D* area = landArea.Get()) {
    area->gameObject()->SetActive(true);
    Vec3 at = area->transform()->position();
    Strike(hero.Get(), b, area, 0, (Vec2{at.x, at.y} - b->Position()).Normalized(), 0.4f);
    area->gameObject()->SetActive(false);
  }
  Control::Play(audioLand);
  StageCamera::Slap({0, -1}, 2, 0.15f);
}

void JumpAttack::Restore() {
  if (!away) return;
  // Cleared first, so a second End finds nothing left to undo.
  away = false;
  Boss* b = boss.Get();
  if (!b) return;
  if (Engine::BoxCollider2D* box = b->box.Get()) box->SetEnabled(true);
  if (AlphaGroup* a = b->alpha.Get()) a->Set(1);
  if (Engine::Animator* a = b->animator.Get()) a->speed = 1;
  b->BodyMode(0);
  // Only the mover goes back to zero. The boss stays where it last was: at the take-off spot if
  // ended before the fall, otherwise at the spot taken from the hero.
  if (Engine::Transform* m = b->mover.Get()) m->SetLocalPosition({0, 0, 0});
  if (Engine::GameObject* s = shadow.Get()) s->transform()->SetLocalScale({1, 1, 1});
  if (Engine::Collider2D* area = landArea.Get()) area->gameObject()->SetActive(false);
}

}  // namespace Game::StageB
