#pragma once
// A small boss for battle tests and benchmarks (header only, so that both can use it): it follows the stage pattern of the real bosses (an action base
// with typed access, actions registered in Start before the base start step, routines kept in
// coAct, every action ending through its base's ActionEnd) so that a whole battle can run
// before any stage exists.
//
//   TestSwipe  a contact swipe around the boss after a short wind-up
//   TestDash   a dash toward the hero, hitting it with the boss's own box on arrival
//   TestBeam   a ray at the hero; only when enraged, otherwise it ends at once, cancelled

#include "battle/Boss.h"
#include "battle/BossAction.h"
#include "battle/Stage.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace test {

class TestBoss;

class TestAction : public Game::BossAction<TestBoss> {
  ENGINE_ABSTRACT_COMPONENT(TestAction)

  /// Every test action ends through here.
  void ActionEnd(bool cancel);
  /// The hero's hit reply: a hit-stop and a push away from the boss.
  void Landed(float percent);
};

class TestSwipe : public TestAction {
  ENGINE_COMPONENT(TestSwipe)

  void Act() override;
  Engine::Routine Swipe();

  float windUp = 0.5f;
  Engine::Handle<Engine::CircleCollider2D> claw;  ///< the swipe's reach, enabled for one frame
};

class TestDash : public TestAction {
  ENGINE_COMPONENT(TestDash)

  void Act() override;
  Engine::Routine Dash();

  float duration = 0.4f;
};

class TestBeam : public TestAction {
  ENGINE_COMPONENT(TestBeam)

  void Act() override;
  Engine::Routine Beam();

  float length = 30;
};

class TestBoss : public Game::Boss {
  ENGINE_COMPONENT(TestBoss)

  void Start() override;
  void Dead() override;
  /// Counted only; the test boss is not pushed.
  void KnockBack(Engine::Vec2, float, float) override { ++knocks; }

  Engine::Handle<TestSwipe> swipe;
  Engine::Handle<TestDash> dash;
  Engine::Handle<TestBeam> beam;
  int deaths = 0;
  int knocks = 0;
};

/// A stage for tests: registers with the hub and records wins and losses; no sequences run.
class TestStage : public Game::Stage {
  ENGINE_COMPONENT(TestStage)

  void Start() override;
  void Lose() override;
  void Win() override;

  int loses = 0;
  int wins = 0;
};

/// The arena of the test stage: a 20 x 20 floor on "Floor" tagged "Ground" and the stage object
/// with its effects and worlds parents, registered with the hub when there is one.
TestStage* MakeTestArena();

/// A boss object as a template would make it: tag "Boss" on layer "Logic", a 2 x 2 box, a
/// swipe reach of radius 2.5, actions with weights 0.5 (swipe), 0.5 (dash), 0.3 (beam), rests
/// of 1, 1.2 and 0.5 s after them and an idle pause of 0.8 s.
TestBoss* MakeTestBoss(Engine::Transform* parent, Engine::Vec2 at);

// ---- definitions ----


inline void TestAction::ActionEnd(bool cancel) {
  if (TestBoss* b = boss.Get()) b->ActionEnd(cancel);
}

inline void TestAction::Landed(float percent) {
  Game::Control::Lag(percent, 0.1f);
  if (hero && boss) hero->KnockBack(hero->Position() - boss->Position(), 0.4f, 0);
}

inline void TestSwipe::Act() {
  TestAction::Act();
  coAct = StartCoroutine(Swipe());
}

inline Engine::Routine TestSwipe::Swipe() {
  co_yield Engine::WaitForSeconds{windUp};
  Engine::WaitWhile chained{[this] { return boss && boss->hasChain; }};  // named: see Hero.cpp
  co_yield std::move(chained);
  if (!boss || !hero) co_return;
  if (Engine::CircleCollider2D* c = claw.Get()) {
    c->SetEnabled(true);
    if (hero->Hit(boss.Get(), c)) Landed(0);
    c->SetEnabled(false);
  }
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

inline void TestDash::Act() {
  TestAction::Act();
  coAct = StartCoroutine(Dash());
}

inline Engine::Routine TestDash::Dash() {
  if (!boss || !hero) {
    ActionEnd(true);
    co_return;
  }
  Engine::Routine turn = FaceTo(hero->Position() - boss->Position());
  co_yield std::move(turn);
  boss->MoveTo(hero->Position(), duration);
  co_yield Engine::WaitForSeconds{duration};
  if (!boss || !hero) co_return;
  if (hero->Hit(boss.Get(), boss->box.Get())) Landed(0.2f);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

inline void TestBeam::Act() {
  TestAction::Act();
  // The gate: only an enraged boss fires; otherwise the turn is given back, not counted.
  if (!IsCrazy() || !hero) {
    ActionEnd(true);
    return;
  }
  coAct = StartCoroutine(Beam());
}

inline Engine::Routine TestBeam::Beam() {
  co_yield Engine::WaitForSeconds{0.3f};
  if (!boss || !hero) co_return;
  Engine::Ray2D ray(boss->Position(), hero->Position() - boss->Position());
  if (hero->Hit(boss.Get(), ray, length)) Landed(0.2f);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

inline void TestBoss::Start() {
  swipe = AddAction<TestSwipe>();
  dash = AddAction<TestDash>();
  beam = AddAction<TestBeam>();
  Boss::Start();
}

inline void TestBoss::Dead() {
  ++deaths;
  Boss::Dead();
  // No death animation here: the stage is told at once.
  if (Game::Stage* s = Game::Control::Stage()) s->Win();
}

inline void TestStage::Start() {
  if (Game::Control* hub = Game::Control::Share()) hub->stage = this;
}

inline void TestStage::Lose() {
  ++loses;
  if (Game::Control* hub = Game::Control::Share()) hub->battleState = Game::BattleState::Lose;
}

inline void TestStage::Win() {
  ++wins;
  if (Game::Control* hub = Game::Control::Share()) hub->battleState = Game::BattleState::Win;
}

inline TestBoss* MakeTestBoss(Engine::Transform* parent, Engine::Vec2 at) {
  Engine::GameObject* go = Engine::GameObject::Create("Test Boss", parent);
  go->SetActive(false);
  go->SetTag("Boss");
  go->SetLayer(Engine::LayerMask::NameToLayer("Logic"));
  go->transform()->SetPosition({at.x, at.y, 0});
  auto* box = go->AddComponent<Engine::BoxCollider2D>();
  box->SetSize({2, 2});
  box->SetIsTrigger(true);

  Engine::GameObject* claw = Engine::GameObject::Create("Claw", go->transform());
  claw->SetLayer(Engine::LayerMask::NameToLayer("Effects"));
  auto* reach = claw->AddComponent<Engine::CircleCollider2D>();
  reach->SetRadius(2.5f);
  reach->SetIsTrigger(true);
  reach->SetEnabled(false);

  auto* boss = go->AddComponent<TestBoss>();
  boss->box = box;
  boss->idle = 0.8f;  // a beatable boss: time to strike between its attacks
  auto* s = go->AddComponent<TestSwipe>();
  s->claw = reach;
  s->attackFreeze = 1.0f;
  auto* d = go->AddComponent<TestDash>();
  d->attackFreeze = 1.2f;
  auto* b = go->AddComponent<TestBeam>();
  b->chance = 0.3f;
  b->attackFreeze = 0.5f;
  go->SetActive(true);
  return boss;
}

inline TestStage* MakeTestArena() {
  Engine::GameObject* floorGo = Engine::GameObject::Create("Floor");
  floorGo->SetLayer(Engine::LayerMask::NameToLayer("Floor"));
  floorGo->SetTag("Ground");
  auto* floor = floorGo->AddComponent<Engine::BoxCollider2D>();
  floor->SetSize({20, 20});
  floor->SetIsTrigger(true);

  Engine::GameObject* stageGo = Engine::GameObject::Create("Stage");
  auto* stage = stageGo->AddComponent<TestStage>();
  stage->effects = Engine::GameObject::Create("Effects", stageGo->transform())->transform();
  stage->worlds = Engine::GameObject::Create("Worlds", stageGo->transform())->transform();
  if (Game::Control* hub = Game::Control::Share()) hub->stage = stage;
  return stage;
}

}  // namespace test
