#pragma once
// Shared set-up of the stage-D tests, on the common stage battle's headless scene (hub, camera
// rig, HUD, the bare arena, frame stepping, taps and the scripted player's helpers): the bat lord
// copied from its template onto the stage-D arena, or the game's own battle scene.

#include <algorithm>
#include <string>
#include <vector>

#include "content/stage_d/StageD.h"
#include "stages/stage_d/Bat.h"
#include "stages/stage_d/BatsWorld.h"
#include "stages/stage_d/Boss.h"
#include "support/StageBattle.h"

namespace StageDTest {

using test::RecordingStage;

class StageDFixture : public test::StageBattle {
 protected:
  void SetUp() override {
    StageBattle::SetUp();
    data->bossHp = 700;
    data->nextStage = Game::BattleStage::D;
  }

  /// The scene, a recording stage on the stage-D arena, and the battle in play.
  void MakeArena() { stage = MakeArenaWith<RecordingStage>(&Content::StageD::BuildArena); }

  /// The bat lord copied from its template at `at`, started, its scheduler held back.
  Game::StageD::Boss* MakeBoss(Engine::Vec2 at) {
    boss = CopyBoss<Game::StageD::Boss>(&Content::StageD::BuildBossTemplate, at);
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

  /// Some log line contains `text`.
  bool Mentioned(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  Game::StageD::Boss* boss = nullptr;
};

}  // namespace StageDTest
