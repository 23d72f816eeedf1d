#pragma once
// Shared set-up of the stage-D tests: the common stage fixture on the stage-D arena, with the
// bat lord copied from its template.

#include <vector>

#include "content/stage_d/StageD.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/Boss.h"
#include "support/StageFixture.h"

namespace StageDTest {

class StageDFixture : public test::StageFixture {
 protected:
  void SetUp() override { StartStage("stage-d-test", 13, Game::BattleStage::D, 700); }

  void MakeArena() { StageFixture::MakeArena(&Content::StageD::BuildArena); }

  /// The boss copied from its template at `at`, started, its scheduler held back.
  Game::StageD::Boss* MakeBoss(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    boss = dynamic_cast<Game::StageD::Boss*>(CopyBoss(Content::StageD::BuildBossTemplate(holder->transform()), at));
    return boss;
  }

  /// Boss at `bossAt` and hero at `heroAt` on the arena.
  void MakeFight(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeBoss(bossAt);
    if (hero->boss.Get() == nullptr) hero->boss = boss;
  }

  /// `n` bats summoned at once at the boss.
  std::vector<Game::StageD::Bat*> Summon(int n) {
    std::vector<Game::StageD::Bat*> out;
    for (int i = 0; i < n; ++i) out.push_back(boss->BornBat());
    Frames(1);
    return out;
  }

  Game::StageD::Boss* boss = nullptr;
};

}  // namespace StageDTest
