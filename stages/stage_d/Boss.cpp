/*
 * Connects the boss to the battle: setup, facing, sounds, the hit test, death, and the making of
 * bullets and bats. Start registers the actions, and BossAction's routines then work through
 * BodyMode, MakeNoise and BornBat, while Update plays off the noise counters left for it. Two
 * flags steer the rest: isHighFly shuts off both targeting and hits, and isOnLand picks the
 * collider that takes hits.
 */
#include "stages/stage_d/Boss.h"

#include "battle/BodyFlash.h"
#include "battle/Control.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/AttackB.h"
#include "stages/stage_d/AttackC.h"
#include "stages/stage_d/AttackD.h"
#include "stages/stage_d/AttackE.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/BossDie.h"
#include "stages/stage_d/Bullet.h"
#include "stages/stage_d/BulletWorld.h"
#include "stages/stage_d/MoveA.h"

namespace Game::StageD {

namespace {
/// Puts `t` under the stage floor with its transform reset.
void UnderFloor(Engine::Transform* t, bool show) {
  if (!t) return;
  Game::Stage* stage = Control::Stage();
  StageFloor* floor = stage ? stage->floor.Get() : nullptr;
  if (floor) t->SetParent(floor->transform(), false);
  // Without a floor the piece keeps its old parent but is still reset and shown or hidden.
  Extensions::Reset(t);
  t->gameObject()->SetActive(show);
}
}  // namespace

void Boss::Start() {
  if (PrefabStore* s = store.Get()) s->init();
  UnderFloor(ground.Get(), false);
  UnderFloor(extraWorld.Get(), true);
  AddAction<MoveA>();
  AddAction<AttackA>();
  AddAction<AttackB>();
  AddAction<AttackC>();
  AddAction<AttackD>();
  AddAction<AttackE>();
  Game::Boss::Start();
  if (PrefabStore* s = store.Get()) prefabBullet = s->Item("Bullet");
  // Neither seen nor scheduled until the walk-in brings the boss in and the battle starts.
  Control* hub = Control::Share();
  // A missing hub counts as a battle not yet started. Disabling the component also stops Update,
  // and with it the sounds.
  if (!hub || !hub->battleStart) {
    SetEnabled(false);
    if (AlphaGroup* a = alpha.Get()) a->Set(0);
  }
}

void Boss::Update() {
  Game::Boss::Update();
  float dt = Engine::Time::deltaTime();
  if (wingSound) {
    wingTimer -= dt;
    if (wingTimer <= 0) {
      Control::Play(audioFlapWing);
      // The timer restarts from wingSec instead of carrying the overshoot, so at 0.8 the flaps are
      // 0.8 s apart plus up to a frame.
      wingTimer = wingSec;
    }
  }
  if (batNoise > 0) {
    batTimer -= dt;
    if (batTimer <= 0) {
      Control::Play(audioBatSound);
      // At most one squeak plays per frame, so even a drawn gap of 0 waits for the next update.
      batTimer = Engine::Random::Range(0.f, 0.2f);
      --batNoise;
    }
  }
}

void Boss::FaceLeft() {
  Game::Boss::FaceLeft();
  if (Engine::Transform* f = flip.Get()) f->SetLocalScale({1, 1, 1});
}

void Boss::FaceRight() {
  Game::Boss::FaceRight();
  if (Engine::Transform* f = flip.Get()) f->SetLocalScale({-1, 1, 1});
}

bool Boss::CouldAttack() const { return Game::Boss::CouldAttack() && !isHighFly; }

bool Boss::Hit(Role*, Engine::Collider2D* collider) {
  Control* hub = Control::Share();
  if ((hub && hub->BattleEnd()) || isHighFly || !collider) return false;
  // There is no fallback between the colliders: while landed, a missing boxLand means that no hit
  // lands.
  Engine::Collider2D* target = isOnLand ? boxLand.Get() : static_cast<Engine::Collider2D*>(box.Get());
  if (!target || !target->Distance(collider).isOverlapped) return false;
  if (BodyFlash* f = flash.Get()) f->Flash();
  return true;
}

void Boss::Dead() {
  Game::Boss::Dead();
  if (BossDie* die = bossDie.Get()) {
    StartCoroutine(die->DiePlay());
  } else {
    Engine::Debug::LogError("StageD.Boss: no death sequence (bossDie); the stage is won at once");
    // DiePlay calls Win at its own end; with no sequence to run, it has to be called here.
    if (Game::Stage* stage = Control::Stage()) stage->Win();
  }
}

void Boss::MakeNoise(int min, int max) {
  // A new burst replaces the squeaks still queued, it does not add to them.
  batNoise = Engine::Random::Range(min, max);
  batTimer = 0;
}

void Boss::BodyMode(int mode) {
  // An action sequence that outlives the boss's death must not overwrite the pose BossDie has set.
  if (isDead) return;
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Mode", mode);
  // Step is cleared on each mode change, so a caller that wants another step must call BodyStep
  // after BodyMode.
  BodyStep(0);
}

void Boss::BodyStep(int step) {
  if (isDead) return;
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Step", step);
}

Bullet* Boss::MakeBullet() {
  Engine::GameObject* original = prefabBullet.Get();
  if (!original) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(original);
  copy->SetActive(true);
  Bullet* bullet = copy->GetComponent<Bullet>();
  if (BulletWorld* world = bulletWorld.Get()) world->Add(bullet);
  // Set after Add has changed the parent, so the bullet starts at the boss wherever that parent
  // stands. Its direction is left to the caller.
  copy->transform()->SetPosition(transform()->position());
  return bullet;
}

Bat* Boss::BornBat() {
  PrefabStore* s = store.Get();
  Engine::GameObject* copy = s ? s->Clone("Bat") : nullptr;
  if (!copy) return nullptr;
  Bat* bat = copy->GetComponent<Bat>();
  if (BatsWorld* world = batsWorld.Get()) world->Add(bat);
  // Only a starting place: CallBats moves the new bat onto a ring around the boss.
  copy->transform()->SetPosition(transform()->position());
  return bat;
}

}  // namespace Game::StageD
