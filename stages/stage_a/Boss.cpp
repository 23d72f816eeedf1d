/*
 * Carries out what the actions ask of the boss: facing, hops within its rectangle, and the
 * reactions to hits, chains and death. Facing has two stages: face changes at once, while the
 * picture is mirrored later, when the body's turn animation fires OnBodyTurn; body->isTurn marks
 * the gap that actions wait out. A hop is also split: MoveTo slides the boss over the ground while
 * BossBody raises the picture along its arc. Damage can put the lava action at the head of the
 * queue, and Dead hands over to BossDie, which ends the stage.
 */
#include "stages/stage_a/Boss.h"

#include <algorithm>
#include <cmath>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/KnockBack.h"
#include "battle/Stage.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Extensions.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossDie.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/JumpAway.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_a/NearExplosion.h"
#include "stages/stage_a/WideExplosion.h"

namespace Game::StageA {

using Engine::Vec2;

void Boss::Start() {
  if (PrefabStore* s = store.Get()) s->init();
  jumpAway = AddAction<JumpAway>();
  clawAttack = AddAction<ClawAttack>();
  dashAttack = AddAction<DashAttack>();
  fireball = AddAction<FireballAttack>();
  nearExplosion = AddAction<NearExplosion>();
  wideExplosion = AddAction<WideExplosion>();
  lavaAttack = AddAction<LavaAttack>();
  Game::Boss::Start();
  // Assigned directly rather than through FaceLeft, so no turn animation is triggered at the
  // start.
  face = FaceTo::Left;
  // Neither seen nor scheduled until the walk-in brings the boss in and the battle starts.
  Control* hub = Control::Share();
  // A missing hub counts as a battle that has not started, so the boss stays hidden then too.
  if (!hub || !hub->battleStart) {
    SetEnabled(false);
    if (AlphaGroup* a = alpha.Get()) a->Set(0);
  }
}

void Boss::FaceLeft() {
  if (face == FaceTo::Right) {
    // The picture flips at the turn animation's OnBodyTurn.
    if (BossBody* b = body.Get()) {
      // Set together with the trigger so that an action calling WaitTurn right afterwards already
      // sees a turn in progress; BossBody::OnBodyTurn clears it.
      b->isTurn = true;
      b->Trigger("Turn");
    }
  }
  face = FaceTo::Left;
}

void Boss::FaceRight() {
  if (face == FaceTo::Left) {
    if (BossBody* b = body.Get()) {
      b->isTurn = true;
      b->Trigger("Turn");
    }
  }
  face = FaceTo::Right;
}

void Boss::FaceToHero() {
  MyHero::Hero* hero = Control::Hero();
  if (!hero) return;
  Vec2 d = (hero->Position() - Position()).Normalized();
  float angle = Vec2::Angle(Vec2::Right(), d);
  // A hero 1 unit right and 10 up is at about 84 degrees, so the boss keeps its facing. Without
  // this band, tiny sideways steps overhead would make it turn back and forth.
  if (angle >= 80 && angle <= 100) return;
  if (d.x < 0) FaceLeft();
  else FaceRight();
}

void Boss::OnBodyTurn() { FlipBody(face == FaceTo::Left); }

void Boss::FlipBody(bool left) {
  if (Engine::Transform* m = mover.Get()) m->SetLocalScale(left ? Engine::Vec3{1, 1, 1} : Engine::Vec3{-1, 1, 1});
  BossBody* b = body.Get();
  if (!b) return;
  Engine::SpriteRenderer* e1 = b->eye1.Get();
  // Read after the mover's scale is set, so that it reflects the new mirroring. Without eye1 the
  // result is false and eye2 is left unflipped.
  bool mirrored = e1 && e1->transform()->lossyScale().x < 0;
  for (Engine::SpriteRenderer* eye : {e1, b->eye2.Get()})
    if (eye) eye->flipX = mirrored;
}

Vec2 Boss::Clamp(Vec2 to) const {
  // Up is positive y, so the bottom-right corner supplies the lower y bound. With the default
  // limits, {9, -10} becomes {7, -8.5}.
  return {Engine::Mathf::Clamp(to.x, limitTL.x, limitBR.x), Engine::Mathf::Clamp(to.y, limitBR.y, limitTL.y)};
}

void Boss::MoveTo(Vec2 to, float duration) { Game::Boss::MoveTo(Clamp(to), duration); }

float Boss::JumpTo(Vec2 to) {
  Vec2 target = Clamp(to);
  Vec2 from = Position();
  float d = Vec2::Distance(from, target);
  // Measured to the clamped point: a target outside the rectangle gives 0 once the boss stands at
  // the nearest edge, which is how BossAction::JumpTo knows to stop.
  if (d <= 0.1f) return 0;
  if (target.x <= from.x) FaceLeft();
  else FaceRight();
  // Mid-length hops arc highest; short and long ones stay at 0.6. A hop lasts 0.6 to 1 s.
  float k = Engine::Mathf::Clamp01((d - 0.2f) / (5 - 0.2f));
  // At d = 2.6, k is 0.5: the hop lasts 0.6 s and rises 1. At d = 5 or more, k is 1: it lasts 1 s
  // and, as the sine is back at 0, rises 0.6.
  float duration = std::max(k, 0.6f);
  float s = std::sin(Engine::Mathf::PI * k);
  float height = std::max(s * s, 0.6f);
  if (BossBody* b = body.Get()) {
    b->Trigger("Jump");
    // A 0.6 s hop plays the animation at about 1.67 times its speed; BossBody::Land sets the speed
    // back to 1.
    if (Engine::Animator* a = b->animator.Get()) a->speed = 1 / duration;
    b->Jump(height, duration, 0);
  }
  Control::Play(sfxJump);
  MoveTo(target, duration);
  return duration;
}

bool Boss::Hit(Role* attacker, Engine::Collider2D* collider) {
  if (!Game::Boss::Hit(attacker, collider)) return false;
  if (BossBody* b = body.Get()) b->Flash();
  return true;
}

void Boss::KnockBack(Vec2, float force, float angleOffset) {
  // Always straight away from the hero, whatever the caller's direction.
  MyHero::Hero* hero = Control::Hero();
  if (!hero) return;
  Vec2 direction = Extensions::Rotate(Position() - hero->Position(), angleOffset);
  // A boss on top of the hero has no way to go: it is not pushed rather than pushed at random.
  if (direction == Vec2::Zero()) force = 0;
  ::KnockBack* knock = Extensions::GetOrAdd<::KnockBack>(gameObject());
  knock->direction = direction;
  knock->force = force;
  knock->Knock();
}

void Boss::Dead() {
  Game::Boss::Dead();
  if (BossDie* die = diePlay.Get()) {
    // Play starts a coroutine on this object, so the object is activated first.
    die->gameObject()->SetActive(true);
    die->Play();
  } else {
    Engine::Debug::LogError("StageA.Boss: no death sequence (diePlay); the stage is won at once");
    if (Game::Stage* stage = Control::Stage()) stage->Win();
  }
  Control::Play(sfxDead);
}

void Boss::ChainLock(bool v) {
  Game::Boss::ChainLock(v);
  if (Engine::Animator* a = body ? body->animator.Get() : nullptr) {
    a->SetBool("AhWoo", v);
    // Cleared on release as well as on locking, so an interrupted lava pose does not resume when
    // the chain comes off.
    a->SetBool("Hell Burn", false);
    a->SetBool("Gasp", false);
  }
}

bool Boss::Damage(int point) {
  // True means the hit killed the boss, and nothing more is queued for it.
  if (Game::Boss::Damage(point)) return true;
  // The lava action answers a threshold at the boss's next turn at the latest.
  LavaAttack* lava = lavaAttack.Get();
  if (!lava || !lava->Check()) return false;
  // Further hits while the lava action already waits at the head do not add another copy there.
  if (!queue.empty() && queue.front().Get() == lava) return false;
  queue.insert(queue.begin(), Engine::Handle<EnemyAction>(lava));
  return false;
}

void Boss::BackToStartPoint() {
  Game::Boss::BackToStartPoint();
  ActionEnd(false);
  transform()->SetLocalPosition({startPoint.x, startPoint.y, 0});
}

}  // namespace Game::StageA
