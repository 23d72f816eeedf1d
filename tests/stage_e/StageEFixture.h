#pragma once
// Shared set-up of the stage-E tests, on the common stage battle (hub, camera rig, HUD, the bare
// arena, frame stepping and taps): the knight copied from its template and put into play
// directly beside the hero, or the whole battle through the loader.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/stage_a/StageA.h"
#include "content/stage_e/StageE.h"
#include "stages/stage_e/Boss.h"
#include "support/StageBattle.h"

namespace StageETest {

class StageEFixture : public test::StageBattle {
 protected:
  void SetUp() override {
    StageBattle::SetUp();
    data->nextStage = Game::BattleStage::E;
  }

  /// The knight copied from its template at `at` and started. Its scheduler is held back (a long
  /// idle timer) until a test lets it run.
  Game::StageE::Boss* MakeKnight(Engine::Vec2 at) {
    knight = CopyBoss<Game::StageE::Boss>(&Content::StageE::BuildBossTemplate, at);
    return knight;
  }

  /// The knight at `bossAt` and the hero at `heroAt` on the arena.
  void MakeDuel(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    stage = MakeArenaWith<test::RecordingStage>(&Content::StageA::BuildArena);  // the plain arena
    MakeHero(heroAt);
    MakeKnight(bossAt);
    if (!hero->boss) hero->boss = knight;
  }

  /// The whole scene as the battle scene builds it, with the stage-E template handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeStageE() { MakeBattleWith(Game::BattleStage::E); }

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
