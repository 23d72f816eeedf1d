/*
 * Connects the body's animation to the fight and owns the vertical part of a jump. Animation
 * events arrive here by name and are passed through the boss to the action concerned, or finish a
 * turn by flipping the picture and clearing isTurn. Jump moves only this node's local position,
 * since the boss itself travels separately, and Land restores what the leap changed. Both eyes
 * share one material, so a single write in Eyes changes the two together.
 */
#include "stages/stage_a/BossBody.h"

#include <memory>

#include "battle/RoleRoutine.h"
#include "battle/Spawn.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossSfx.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"

namespace Game::StageA {

void BossBody::Awake() {
  using Engine::AnimationEvents;
  Game::BossBody::Awake();
  AnimationEvents::Register<BossBody>("OnClawHit", &BossBody::OnClawHit);
  AnimationEvents::Register<BossBody>("OnClawEnd", &BossBody::OnClawEnd);
  AnimationEvents::Register<BossBody>("OnShockEnd", &BossBody::OnShockEnd);
  AnimationEvents::Register<BossBody>("OnBodyTurn", &BossBody::OnBodyTurn);

  if (Engine::SpriteRenderer* e1 = eye1.Get()) {
    // Copied so that the glow does not alter the material other renderers may share; with nothing
    // to copy, a new one is made.
    eyeMats = Engine::Material::Copy(e1->sharedMaterial());
    if (!eyeMats) eyeMats = std::make_shared<Engine::Material>("Eye");
    eyeMats->SetFloat("_Power", redEye);
    e1->SetMaterial(eyeMats);
    if (Engine::SpriteRenderer* e2 = eye2.Get()) e2->SetMaterial(eyeMats);
  }
}

void BossBody::Eyes(float red) {
  // Stored even when there is no material yet: Awake applies the stored value, and BossDie reads
  // it as the start of its fades.
  redEye = Engine::Mathf::Clamp(red, 0.f, 10.f);
  if (eyeMats) eyeMats->SetFloat("_Power", redEye);
}

void BossBody::AhWoo(bool v) {
  if (Engine::Animator* a = animator.Get()) a->SetBool("AhWoo", v);
}

void BossBody::Jump(float height, float duration, float delay) {
  if (isJump) return;
  // Set before the coroutine starts, so a second call is refused even during the delay; Land
  // clears it.
  isJump = true;
  StartCoroutine(JumpArc(height, duration, delay));
}

Engine::Routine BossBody::JumpArc(float height, float duration, float delay) {
  // The delay comes on top of the arc: delay 0.2 with duration 1 lands after about 1.2 s. A delay
  // outside the range is skipped.
  if (delay > 0 && delay < duration) co_yield Engine::WaitForSeconds{delay};
  auto arc = std::make_shared<RoleRoutine>(boss.Get(), duration, [this, height](float t) {
    // With the default curve and height 0.8, the body is 0.8 up at t = 0.5 and back at 0 at t = 1.
    transform()->SetLocalPosition({0, jumpCurve.Evaluate(t) * height, 0});
  });
  co_yield arc;
  Land();
}

void BossBody::Land() {
  transform()->SetLocalPosition({0, 0, 0});
  isJump = false;
  // Undoes the speed that Boss::JumpTo or ClawAttack set to fit the animation to the leap.
  if (Engine::Animator* a = animator.Get()) a->speed = 1;
  if (Boss* b = boss.Get())
    if (BossSfx* voice = b->sfx.Get()) voice->JumpLand();
  if (Engine::GameObject* dust = landDust.Get()) Spawn(dust, Effects(), transform()->position(), {1, 1, 1}, "the landing dust");
}

void BossBody::OnClawHit() {
  if (Boss* b = boss.Get())
    if (ClawAttack* claw = b->clawAttack.Get()) claw->ClawHit();
}

void BossBody::OnClawEnd() {
  if (Boss* b = boss.Get())
    if (ClawAttack* claw = b->clawAttack.Get()) claw->ClawEnd();
}

void BossBody::OnShockEnd() {
  // The wind-up pose has ended, and this event is what launches the dash.
  if (Boss* b = boss.Get())
    if (DashAttack* dash = b->dashAttack.Get()) dash->OnShockEnd();
}

void BossBody::OnBodyTurn() {
  // face already holds the new direction, set when the turn began. The flip comes before isTurn is
  // cleared, so a waiting action resumes with the picture already turned.
  if (Boss* b = boss.Get()) b->FlipBody(b->face == Role::FaceTo::Left);
  isTurn = false;
}

}  // namespace Game::StageA
