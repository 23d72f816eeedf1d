/*
 * Lets one flight behaviour at a time drive the bat, and handles its facing and contact damage.
 * The Fly methods stop whatever runs, prepare the chosen behaviour and enable it; from then on
 * isEnd tells whether it is still going. LateUpdate derives the facing from the bat's movement and
 * tests contact while couldHit is set.
 */
#include "stages/stage_d/Bat.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/FrameAnimate.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "engine/physics/BoxCollider2D.h"
#include "stages/stage_d/Beam.h"
#include "stages/stage_d/FlyAround.h"
#include "stages/stage_d/FlyAway.h"
#include "stages/stage_d/FlyBoss.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/FlyThrough.h"
#include "stages/stage_d/ShakeFly.h"

namespace Game::StageD {

using Engine::Vec2;

void Bat::Awake() { last = Position(); }

std::string Bat::Animate() const {
  FrameAnimate* a = animate.Get();
  return a ? a->key : std::string();
}

void Bat::Animate(const std::string& key) {
  if (FrameAnimate* a = animate.Get()) a->Set(key);
}

Vec2 Bat::Position() const {
  Engine::Vec3 p = transform()->position();
  return {p.x, p.y};
}

bool Bat::IsAction() const {
  FlyBat* f = fly.Get();
  return f && !f->isEnd;
}

// Does not stop the previous behaviour, so callers run StopBehaviour first. Null just clears the
// current one, after which IsAction is false.
void Bat::StartBehaviour(FlyBat* behaviour) {
  fly = behaviour;
  if (!behaviour) return;
  behaviour->isEnd = false;
  behaviour->SetEnabled(true);
}

// fly keeps pointing at the stopped behaviour, and isEnd is what makes IsAction false. That is why
// FlyEdge also has to look at enabled() before it treats the edge flight as running.
void Bat::StopBehaviour() {
  if (FlyBat* f = fly.Get()) {
    f->DestroySpline();
    f->isEnd = true;
  }
  for (FlyBat* f : {static_cast<FlyBat*>(flyAway.Get()), static_cast<FlyBat*>(flyThrough.Get()),
                    static_cast<FlyBat*>(flyEdge.Get()), static_cast<FlyBat*>(flyAround.Get()),
                    static_cast<FlyBat*>(flyBoss.Get())})
    if (f) f->SetEnabled(false);
  fixedFace = false;
}

StageD::FlyThrough* Bat::FlyThrough(Engine::Transform* target) {
  StageD::FlyThrough* f = flyThrough.Get();
  if (!f) return nullptr;
  StopBehaviour();
  f->target = target;
  // Flags left from an earlier dash are cleared before the behaviour is enabled again.
  f->isDash = false;
  f->isFinish = false;
  StartBehaviour(f);
  if (ShakeFly* s = shake.Get()) s->freeze = true;
  return f;
}

StageD::FlyEdge* Bat::FlyEdge() {
  StageD::FlyEdge* f = flyEdge.Get();
  if (!f) return nullptr;
  // "Already running" means enabled: a behaviour that StopBehaviour switched off starts again.
  if (fly.Get() != f || !f->enabled()) {
    StopBehaviour();
    StartBehaviour(f);
    if (ShakeFly* s = shake.Get()) s->freeze = true;
  }
  return f;
}

StageD::FlyAround* Bat::FlyAround(float p) {
  StageD::FlyAround* f = flyAround.Get();
  if (!f) return nullptr;
  // Stopping comes before Fly(p), because StopBehaviour destroys the current behaviour's spline
  // and on a repeated shift that behaviour is this one.
  StopBehaviour();
  f->Fly(p);
  StartBehaviour(f);
  if (ShakeFly* s = shake.Get()) s->freeze = true;
  return f;
}

StageD::FlyBoss* Bat::FlyBoss() {
  StageD::FlyBoss* f = flyBoss.Get();
  if (!f) return nullptr;
  StopBehaviour();
  StartBehaviour(f);
  return f;
}

void Bat::FlyAway(Engine::Transform* target) {
  StageD::FlyAway* f = flyAway.Get();
  if (!f) return;
  StopBehaviour();
  f->target = target;
  StartBehaviour(f);
}

Beam* Bat::BeamRay(Vec2 dir, float delay, float duration) {
  Engine::GameObject* original = prefabBeam.Get();
  Game::Stage* stage = Control::Stage();
  if (!original) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(original, stage ? stage->effects.Get() : nullptr);
  copy->SetActive(true);
  Engine::Transform* t = copy->transform();
  Vec2 p = Position();
  t->SetPosition({p.x, p.y, 0});
  t->SetLocalRotation(0);
  // The angle is measured from the left, the way the unrotated beam points: left gives 0, right
  // gives 180.
  t->SetLocalRotation(Vec2::SignedAngle(Vec2::Left(), dir));
  Beam* beam = copy->GetComponent<Beam>();
  if (beam) {
    beam->delay = delay;
    beam->duration = duration;
    beam->direction = dir;
  }
  return beam;
}

void Bat::FaceLeft() { transform()->SetLocalScale({1, 1, 1}); }
void Bat::FaceRight() { transform()->SetLocalScale({-1, 1, 1}); }

void Bat::LateUpdate() {
  Vec2 p = Position();
  // A bat that has not moved sideways faces left. While fixedFace is set, last stays as it was, so
  // the first comparison after release spans the whole time the pose was held.
  if (!fixedFace) {
    if (p.x <= last.x) FaceLeft();
    else FaceRight();
    last = p;
  }
  float now = Engine::Time::time();
  if (!couldHit || now - lastHit < 1) return;
  MyHero::Hero* hero = Control::Hero();
  Engine::BoxCollider2D* b = box.Get();
  if (!b) return;
  Vec2 away = EnemyAction::Away(hero, Vec2{b->bounds().center.x, b->bounds().center.y});
  // The one-second pause starts with a landed strike; a failed one leaves lastHit alone, so the
  // next frame tries again.
  if (!EnemyAction::Strike(hero, nullptr, b, 0, away, 0.2f)) return;
  lastHit = now;
}

}  // namespace Game::StageD
