#pragma once
// The stage-A tests: the common stage battle with stage A's arena, its boss and its battle.

#include "content/stage_a/StageA.h"
#include "engine/physics/Rigidbody2D.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"
#include "support/StageBattle.h"

namespace StageATest {

using test::RecordingStage;

class StageAFixture : public test::StageBattle {
 protected:
  /// The scene, a recording stage on the arena, the HUD's bars as the stage start sets them, and
  /// the battle in play.
  void MakeArena() { stage = MakeArenaWith<RecordingStage>(&Content::StageA::BuildArena); }

  /// The boss copied from its template at `at`, started, with its body meeting the walls. Its
  /// scheduler is held back (a long idle timer) until a test lets it run.
  Game::StageA::Boss* MakeBoss(Engine::Vec2 at) {
    boss = CopyBoss<Game::StageA::Boss>(&Content::StageA::BuildBossTemplate, at);
    boss->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    return boss;
  }

  /// Boss at `bossAt` and hero at `heroAt` on the arena.
  void MakeFight(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeBoss(bossAt);
    if (hero->boss.Get() == nullptr) hero->boss = boss;
  }

  /// The battle with the stage-A template.
  void MakeBattle() { MakeBattleWith(Game::BattleStage::A); }

  Game::StageA::Boss* boss = nullptr;
};

}  // namespace StageATest
