/*
 * Sets up the stage-B boss and supplies the services its actions use: facing, body animation and
 * effect copies. Start fills the action list, then runs the base start and leaves the boss
 * disabled until the battle begins. Hits pass through the base check and then the counter attack
 * before they show on the body, and death hands over to diePlay.
 */
#include "stages/stage_b/Boss.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "engine/render/Animator.h"
#include "foundation/PrefabStore.h"
#include "services/state/GameData.h"
#include "stages/stage_b/BossBody.h"
#include "stages/stage_b/BossDie.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/JumpAttack.h"
#include "stages/stage_b/ThrowAttack.h"
#include "stages/stage_b/WalkClose.h"

namespace Game::StageB {

using Engine::Vec2;

void Boss::Start() {
  if (PrefabStore* s = store.Get()) s->init();
  hammerAttack = AddAction<HammerAttack>();
  jumpAttack = AddAction<JumpAttack>();
  dashAttack = AddAction<DashAttack>();
  GameData* data = GameData::Share();
  // Outside expert mode this handle stays empty, which is why Hit tests it before use.
  if (data && data->ExpertMode) counterAttack = AddAction<CounterAttack>();
  throwAttack = AddAction<ThrowAttack>();
  walkClose = AddAction<WalkClose>();
  Game::Boss::Start();
  // Only the facing value: the mover keeps the template's mirroring.
  Role::FaceLeft();
  // The entrance moves the boss from outside the floor; the floor test and the scheduler wait
  // until the walk-in enables the boss as the battle starts.
  Control* hub = Control::Share();
  // A missing hub counts as a battle that has not started.
  if (!hub || !hub->battleStart) SetEnabled(false);
}

void Boss::FaceLeft() {
  Role::FaceLeft();
  Engine::Debug::Log("FaceLeft");
  if (Engine::Transform* m = mover.Get()) m->SetLocalScale({1, 1, 1});
}

void Boss::FaceRight() {
  Role::FaceRight();
  Engine::Debug::Log("FaceRight");
  // The body is drawn facing left, so facing right mirrors it with x = -1.
  if (Engine::Transform* m = mover.Get()) m->SetLocalScale({-1, 1, 1});
}

void Boss::FaceToHero() {
  MyHero::Hero* hero = Control::Hero();
  if (!hero) return;
  Vec2 d = (hero->Position() - Position()).Normalized();
  float angle = Vec2::Angle(Vec2::Right(), d);
  // A hero almost straight above or below causes no turn, which stops the boss flipping back and
  // forth. Example: d = (0.1, 0.99) is about 84 degrees from right, so the old facing stays.
  if (angle >= 80 && angle <= 100) return;
  if (d.x < 0) FaceLeft();
  else FaceRight();
}

bool Boss::Hit(Role* attacker, Engine::Collider2D* collider) {
  if (!Role::Hit(attacker, collider)) return false;
  CounterAttack* counter = counterAttack.Get();
  // A successful counter makes the hit report false and skips the flash. A chained boss cannot
  // counter, so its hits go straight to the flash.
  if (!hasChain && counter && counter->enabled() && counter->HitBack(attacker, collider)) return false;
  if (BossBody* b = body.Get()) b->Flash();
  return true;
}

void Boss::Dead() {
  Game::Boss::Dead();
  if (BossDie* die = diePlay.Get()) {
    // The object is activated before Play so that the sequence runs on an active object.
    die->gameObject()->SetActive(true);
    die->Play();
  } else {
    Engine::Debug::LogError("StageB.Boss: no death sequence (diePlay); the stage is won at once");
    // Without a death sequence nothing else here would finish the stage, so the win is declared
    // directly.
    if (Game::Stage* stage = Control::Stage()) stage->Win();
  }
}

void Boss::BodyMode(int mode) {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Mode", mode);
  // Each mode starts at step 0, so callers set the mode first and the step after it.
  BodyStep(0);
}

void Boss::BodyStep(int step) {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Step", step);
}

Engine::GameObject* Boss::Clone(const std::string& key, Vec2 at, Engine::Vec3 scale) const {
  PrefabStore* s = store.Get();
  Engine::GameObject* original = s ? s->Item(key) : nullptr;
  if (!original) {
    Engine::Debug::LogWarning("StageB.Boss: no template \"" + key + "\" in the boss's store");
    return nullptr;
  }
  Game::Stage* stage = Control::Stage();
  Engine::GameObject* copy = Engine::Instantiate(original, stage ? stage->effects.Get() : nullptr);
  Engine::Transform* t = copy->transform();
  // Only x and y come from the caller; the copy keeps its own z depth.
  t->SetPosition({at.x, at.y, t->position().z});
  t->SetLocalScale(scale);
  copy->SetActive(true);
  return copy;
}

}  // namespace Game::StageB
