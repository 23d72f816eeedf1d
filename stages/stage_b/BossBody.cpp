/*
 * Turns named events on the body's animation into flag changes, callbacks and sounds. Routines
 * elsewhere raise or poll the flags, as the counter stance does with isCounter and the death with
 * isLastFrame. A missing boss, sound player or callback simply skips the effect.
 */
#include "stages/stage_b/BossBody.h"

#include "engine/render/Animation.h"
#include "foundation/MapSfx.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/HammerAttack.h"

namespace Game::StageB {

void BossBody::Awake() {
  using Engine::AnimationEvents;
  Game::BossBody::Awake();
  AnimationEvents::Register<BossBody>("OnAnimateEnd", &BossBody::OnAnimateEnd);
  AnimationEvents::Register<BossBody>("OnHammerHit", &BossBody::OnHammerHit);
  AnimationEvents::Register<BossBody>("OnHammerEnd", &BossBody::OnHammerEnd);
  AnimationEvents::Register<BossBody>("OnJump", &BossBody::OnJump);
  AnimationEvents::Register<BossBody>("OnReadyDie", &BossBody::OnReadyDie);
  AnimationEvents::Register<BossBody>("OnCounterStart", &BossBody::OnCounterStart);
  AnimationEvents::Register<BossBody>("OnCounterEnd", &BossBody::OnCounterEnd);
  AnimationEvents::Register<BossBody>("OnThrow", &BossBody::OnThrow);
  AnimationEvents::Register<BossBody>("OnWalkOpen", &BossBody::OnWalkOpen);
  AnimationEvents::Register<BossBody>("OnWalkStep", &BossBody::OnWalkStep);
  AnimationEvents::Register<BossBody>("SfxHammer", &BossBody::SfxHammer);
  AnimationEvents::Register<BossBody>("SfxMoe", &BossBody::SfxMoe);
}

void BossBody::OnAnimateEnd() {
  // The callback is moved out and the member emptied before the call, so a callback that assigns a
  // new onEnd keeps it.
  std::function<void()> call = std::move(onEnd);
  onEnd = nullptr;
  if (call) call();
}

void BossBody::OnHammerHit() {
  Boss* b = boss.Get();
  if (!b) return;
  HammerAttack* hammer = b->hammerAttack.Get();
  // With the default sizes a big slam gives 2.5 and a normal one 1.6. Multiplying by the mover's
  // scale keeps its sign, so a mirrored x of -1 becomes -2.5.
  float size = hammer ? (hammer->isBig ? hammer->scaleBig : hammer->scale) : 1;
  Engine::Vec3 mirror = b->mover ? b->mover->localScale() : Engine::Vec3{1, 1, 1};
  b->Clone("HammerRing", b->Position(), mirror * size);
}

void BossBody::OnWalkOpen() {
  if (onWalkOpen) onWalkOpen();
}

void BossBody::OnWalkStep() {
  if (onWalkStep) onWalkStep();
}

void BossBody::SfxHammer() {
  if (Boss* b = boss.Get())
    if (MapSfx* s = b->sfx.Get()) s->PlaySfx(b->audioHammerDown);
}

void BossBody::SfxMoe() {
  if (Boss* b = boss.Get())
    if (MapSfx* s = b->sfx.Get()) s->PlaySfx(b->audioMoe);
}

}  // namespace Game::StageB
