#pragma once
// Shared set-up of the stage-E tests, on the stage-A fixture's headless battle scene (hub, camera
// rig, HUD, the bare arena, frame stepping and taps): the knight copied from its template and
// put into play directly beside the hero, or the whole battle through the loader.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/battle/StageTable.h"
#include "content/stage_e/StageE.h"
#include "stage_a/StageAFixture.h"
#include "stages/stage_e/Boss.h"

namespace StageETest {

class StageEFixture : public StageATest::StageAFixture {
 protected:
  void SetUp() override {
    StageAFixture::SetUp();
    data->nextStage = Game::BattleStage::E;
  }

  /// The knight copied from its template at `at` and started. Its scheduler is held back (a long
  /// idle timer) until a test lets it run.
  Game::StageE::Boss* MakeKnight(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* original = Content::StageE::BuildBossTemplate(holder->transform());
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    knight = copy->GetComponent<Game::StageE::Boss>();
    hub->boss = knight;
    Frames(1);
    knight->timer = 1e6f;
    return knight;
  }

  /// The knight at `bossAt` and the hero at `heroAt` on the arena.
  void MakeDuel(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeKnight(bossAt);
    if (!hero->boss) hero->boss = knight;
  }

  /// The whole scene as the battle scene builds it, with the stage-E template handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeStageE() {
    MakeScene();
    Engine::GameObject* templates = Content::BattleParts::Template("Stage Templates");
    auto* loader = Engine::GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
    Content::RegisterStage(loader, Game::BattleStage::E, heroTemplate, templates->transform());
    loader->prefabLose = Content::BattleUi::BuildLoseScreen(templates->transform()).root;
  }

  /// Starts `action` at the next frame and keeps the scheduler from starting another one.
  void Run(Game::EnemyAction* action) {
    knight->idle = 1e6f;
    knight->insert = action;
    knight->timer = 0;
    Frames(1);
  }

  /// The knight's action component T.
  template <class T>
  T* Action() const {
    return knight->GetComponent<T>();
  }

  /// Enrages the knight (below 30 % of its hit points) without killing it.
  void Enrage() {
    knight->Damage(static_cast<int>(static_cast<float>(hud->bossHp->max) * 0.75f));
    ASSERT_TRUE(knight->crazy);
  }

  /// Makes the hero untouchable for a while (its own invulnerability after a hit).
  void Shield(float seconds = 1e6f) { hero->incredible = seconds; }

  int Mode() const { return knight->animator->GetInteger("Mode"); }
  int Step() const { return knight->animator->GetInteger("Step"); }

  static bool Finite(Engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

  Game::StageE::Boss* knight = nullptr;
};

}  // namespace StageETest
