/*
 * Extends the base entrance with a leap and a howl. BossIn first lets the base coroutine finish,
 * then moves the boss by hand along a straight line while the body plays its jump, and finally
 * switches the rigidbody to dynamic. The boss is held by handle and checked after each wait,
 * because it may disappear in between.
 */
#include "stages/stage_a/WalkIn.h"

#include <memory>

#include "battle/Control.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossSfx.h"

namespace Game::StageA {

using Engine::Vec2;

namespace {
Engine::Animator* BodyAnimator(Boss* boss) {
  BossBody* body = boss ? boss->body.Get() : nullptr;
  return body ? body->animator.Get() : nullptr;
}
}  // namespace

Engine::Routine WalkIn::BossIn() {
  Engine::Routine core = Game::WalkIn::BossIn();
  co_yield std::move(core);
  // A boss of another type gives null here, and the entrance ends after the base part.
  Engine::Handle<Boss> boss = dynamic_cast<Boss*>(Control::Boss());
  if (!boss) co_return;

  // The leap in, from bossJumpFrom to where the boss was born.
  Vec2 b = boss->Position();
  Vec2 a = bossJumpFrom;
  // The landing point was read before this move; reading it afterwards would make the leap end
  // where it starts.
  boss->SetPosition(a);
  if (AlphaGroup* alpha = boss->alpha.Get()) alpha->Set(1);
  if (BossBody* body = boss->body.Get()) {
    body->Trigger("Jump");
    // Scales the animation to the leap: a bossJumpIn of 2 plays it at half speed. The value must
    // not be zero.
    if (Engine::Animator* anim = body->animator.Get()) anim->speed = 1 / bossJumpIn;
    body->Jump(1, bossJumpIn, 0);
  }
  auto leap = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(bossJumpIn, [boss, a, b](float t) {
    if (Boss* x = boss.Get()) x->SetPosition(Vec2::Lerp(a, b, t));
  });
  co_yield leap;
  if (!boss) co_return;
  if (Engine::Animator* anim = BodyAnimator(boss.Get())) anim->speed = 1;
  // Puts the boss exactly on the landing point, whatever the last tween step was.
  boss->SetPosition(b);
  co_yield Engine::WaitForSeconds{0.25f};
  if (!boss) co_return;

  // The howl; from now on the boss's body meets the walls.
  if (BossBody* body = boss->body.Get()) {
    body->Eyes(2.4f);
    body->AhWoo(true);
  }
  if (BossSfx* voice = boss->sfx.Get()) voice->Play(voice->ahWooLong);
  if (auto* rb = boss->GetComponent<Engine::Rigidbody2D>()) rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
  co_yield Engine::WaitForSeconds{bossAhWoo};
  if (!boss) co_return;
  if (BossBody* body = boss->body.Get()) {
    body->Eyes(1.4f);
    body->AhWoo(false);
  }
}

}  // namespace Game::StageA
