/*
 * Runs the cat: it registers the attacks, steers the choice of the next action, takes hits and
 * decides when damage knocks the cat down. Ordinary attacks are left to the base class, while
 * `insert` holds a single special action, HideMoment, AttackE or CatDown, and a newer one replaces
 * it. A hit passes through Hit, which notes the area struck, and then Damage, which scales the
 * points by that area and clears the note. While `isHide` is set the cat neither takes hits nor
 * picks an action.
 */
#include "stages/stage_c/Boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageFloor.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/BossHp.h"
#include "foundation/Extensions.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_c/AttackA.h"
#include "stages/stage_c/AttackB.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/AttackD.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/AttackF.h"
#include "stages/stage_c/CatBall.h"
#include "stages/stage_c/CatDown.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/CatHit.h"
#include "stages/stage_c/FloorC.h"
#include "stages/stage_c/HideMoment.h"
#include "stages/stage_c/Stage.h"

namespace Game::StageC {

using Engine::Vec2;

void Boss::Start() {
  if (PrefabStore* s = store.Get()) s->init();
  AddAction<AttackA>();
  AddAction<AttackB>();
  AddAction<AttackC>();
  // The beam tracks lie on the floor, so they belong to the floor rather than to the cat.
  AttackD* beam = AddAction<AttackD>();
  // Parented without keeping the world position and then reset, so the tracks take their place
  // from the floor. Without a floor they stay where they were.
  if (Engine::GameObject* paths = beam->paths.Get()) {
    Game::Stage* stage = Control::Stage();
    if (StageFloor* floor = stage ? stage->floor.Get() : nullptr) {
      paths->transform()->SetParent(floor->transform(), false);
      Extensions::Reset(paths->transform());
    }
  }
  // AttackE is not added with the others; NextAction inserts it when a hit-point threshold is
  // passed.
  AddAction<AttackF>();
  Game::Boss::Start();
  winkTime = Engine::Time::time() + 3 * Engine::Random::value();
  // Unscheduled until the walk-in has brought the cat up and the battle starts.
  Control* hub = Control::Share();
  if (!hub || !hub->battleStart) SetEnabled(false);
}

void Boss::Update() {
  Game::Boss::Update();
  // While winking is off the time isn't moved on, so an overdue wink comes in the first update
  // after it is allowed again.
  if (!shouldWink || Engine::Time::time() <= winkTime) return;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Wink");
  winkTime = Engine::Time::time() + 3 * Engine::Random::value();
}

Boss::StandSide Boss::GetStand() const {
  // The limits themselves count as front: -4 and 4 are Front, -4.1 is Left.
  float x = Position().x;
  if (x < -4) return StandSide::Left;
  if (x > 4) return StandSide::Right;
  return StandSide::Front;
}

void Boss::BodyMode(int mode) {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Mode", mode);
  // Back to step 0, so a new mode doesn't begin at a step left by the old one.
  BodyStep(0);
}

void Boss::BodyStep(int step) {
  if (Engine::Animator* a = animator.Get()) a->SetInteger("Step", step);
}

void Boss::HeadOrder(int order) {
  if (Engine::SortingGroup* g = sortHead.Get()) g->sortingOrder = order;
}

void Boss::StandFit(bool force) { StandFront(force); }

void Boss::StandFront(bool force) {
  if (!force && GetStand() == StandSide::Front) return;
  // HideMoment is queued as the next special action, and CatHide is told to bring the cat up in
  // front.
  Insert(GetComponent<HideMoment>());
  if (CatHide* hide = catHide.Get()) hide->next = StandSide::Front;
}

void Boss::Insert(EnemyAction* a) {
  EnemyAction* pending = insert.Get();
  // A pending knockdown that is pushed out won't run, so its `isDown` mark is lifted; otherwise
  // CatDown would refuse every later one.
  if (pending && pending != a && pending == GetComponent<StageC::CatDown>()) isDown = false;
  insert = a;
}

StageC::Stage* Boss::StageObject() const { return dynamic_cast<StageC::Stage*>(Control::Stage()); }

FloorC* Boss::Floor() const {
  StageC::Stage* s = StageObject();
  return s ? s->floorFall.Get() : nullptr;
}

int Boss::FloorLevel() const {
  FloorC* f = Floor();
  return f ? f->next : 0;
}

EnemyAction* Boss::NextAction() {
  if (isHide) return nullptr;
  if (!insert) {
    // After enough uncancelled actions the cat is brought back to the front. The count restarts
    // even when it already stands there.
    if (actionCount >= atLeastAction) {
      StandFit(false);
      actionCount = 0;
    }
    FloorC* floor = Floor();
    int level = FloorLevel();
    // Asked after the stand check, so a due smash takes the slot from a HideMoment queued just
    // above. The move isn't lost, as AttackE itself ends with a forced StandFit.
    if (floor && level < static_cast<int>(floor->falls.size())) {
      // Each level has its own threshold, level 0 using attackE[0]. A list shorter than `falls` is
      // reported and the smash skipped, so the index stays in range.
      if (level < 0 || level >= static_cast<int>(attackE.size())) {
        Engine::Debug::LogError("StageC.Boss: no floor-smash threshold for floor level " + std::to_string(level) +
                                " (attackE has " + std::to_string(attackE.size()) + "); no smash");
      } else if (BossHp* hp = bossHp.Get(); hp && hp->Percent() < attackE[static_cast<size_t>(level)]) {
        Insert(GetComponent<AttackE>());
      }
    }
  }
  return Game::Boss::NextAction();
}

void Boss::ActionEnd(bool cancel) {
  Game::Boss::ActionEnd(cancel);
  if (!cancel) actionCount += 1;
}

bool Boss::Hit(Role*, Engine::Collider2D* collider) {
  Control* hub = Control::Share();
  if ((hub && hub->BattleEnd()) || isHide) return false;
  // The first active area that accepts the collider wins, so the order of `hitAreas` matters where
  // areas overlap.
  for (const Engine::Handle<CatHit>& h : hitAreas) {
    CatHit* area = h.Get();
    if (area && area->gameObject()->activeInHierarchy() && area->Hit(this, collider)) {
      lastHit = area;
      return true;
    }
  }
  return false;
}

bool Boss::Damage(int point) {
  if (CatHit* area = lastHit.Get()) {
    // An area with a factor of 1.5 turns 10 points into 15. Damage without a noted area keeps its
    // points.
    point = Engine::Mathf::RoundToInt(area->damageMulit * static_cast<float>(point));
    if (point > 0) area->HitFlash();
  }
  // Cleared at once, so later damage that came through no area isn't scaled by this one.
  lastHit.Reset();
  bool died = Game::Boss::Damage(point);
  downChance += point;
  if (died) return true;
  // Damage adds up until the roll falls below it: up to 400 points no knockdown is possible, at
  // 700 the chance is about half, and from 1000 it is certain. A successful roll starts the sum
  // again.
  int r = Engine::Random::Range(400, 1000);
  if (r < downChance) {
    downChance = 0;
    CatDown(false);
  }
  return false;
}

void Boss::CatDown(bool shy) {
  BossHp* hp = bossHp.Get();
  // A dead cat, or one whose knockdown is already queued or running, is left alone, before the
  // face or the sound changes.
  if ((hp && hp->current <= 0) || isDown) return;
  if (shy)
    if (Engine::GameObject* face = catShy.Get()) face->SetActive(true);
  Control::Play(audioMoe);
  StageC::CatDown* down = GetComponent<StageC::CatDown>();
  if (!down) {
    Engine::Debug::LogError("StageC.Boss: no CatDown on the boss; the cat cannot be knocked down");
    return;
  }
  down->withShy = shy;
  Insert(down);
  // Set only once the action is queued, so the error return above doesn't block later knockdowns.
  isDown = true;
}

// Aims at the first attackable ball among the stage's effects, then at the best open hit area, and
// falls back to the base position when there is neither.
Vec2 Boss::AttackPosition() const {
  if (hitAreas.empty()) return Game::Boss::AttackPosition();
  Game::Stage* stage = Control::Stage();
  if (Engine::Transform* fx = stage ? stage->effects.Get() : nullptr) {
    for (CatBall* ball : fx->gameObject()->GetComponentsInChildren<CatBall>())
      if (ball->enabled() && ball->couldAttack)
        if (Engine::Collider2D* b = ball->box.Get()) return b->bounds().center;
  }
  std::vector<const CatHit*> open;
  for (const Engine::Handle<CatHit>& h : hitAreas) {
    const CatHit* a = h.Get();
    const Engine::Collider2D* c = a ? a->area.Get() : nullptr;
    if (c && c->gameObject()->activeInHierarchy()) open.push_back(a);
  }
  if (open.empty()) return Game::Boss::AttackPosition();
  Vec2 at = Position();
  // The higher damage factor comes first and distance to the cat's position breaks ties: a far
  // area with factor 2 beats a near one with 1. Full ties keep the order of `hitAreas`.
  std::stable_sort(open.begin(), open.end(), [at](const CatHit* x, const CatHit* y) {
    if (x->damageMulit != y->damageMulit) return x->damageMulit > y->damageMulit;
    Vec2 cx = x->area->bounds().center, cy = y->area->bounds().center;
    return Vec2::Distance(cx, at) < Vec2::Distance(cy, at);
  });
  return open.front()->area->bounds().center;
}

}  // namespace Game::StageC
