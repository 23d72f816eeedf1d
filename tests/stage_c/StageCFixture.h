#pragma once
// Shared set-up of the stage-C tests: a headless world with the session state, the battle hub
// with its camera rig and shared templates, the HUD, and either the stage's arena under a stage
// that only records its win and loss (the cat and the hero copied from their templates and put
// into play directly), or the whole battle scene as the game builds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/StageCamera.h"
#include "battle/StageFloor.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle_parts/Art.h"
#include "content/battle_ui/BattleHud.h"
#include "content/stage_c/StageC.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "foundation/BossHp.h"
#include "foundation/PrefabStore.h"
#include "services/state/GameData.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/HandA.h"
#include "stages/stage_c/FloorC.h"
#include "stages/stage_c/HandIdle.h"
#include "stages/stage_c/Stage.h"
#include "support/StageBattle.h"
#include "support/World.h"

namespace StageCTest {

/// The stage-C stage object, counting the end of the battle instead of playing its sequences.
class RecordingStage : public Game::StageC::Stage {
  ENGINE_COMPONENT(RecordingStage)

  void Start() override {
    if (Game::Control* hub = Game::Control::Share()) hub->stage = this;
  }
  void Win() override {
    ++wins;
    winAt = Engine::Time::time();
    if (Game::Control* hub = Game::Control::Share()) hub->battleState = Game::BattleState::Win;
  }
  void Lose() override {
    ++loses;
    if (Game::Control* hub = Game::Control::Share()) hub->battleState = Game::BattleState::Lose;
  }

  int wins = 0;
  int loses = 0;
  float winAt = -1;
};

class StageCFixture : public test::StageBattle {
 protected:
  void SetUp() override {
    StageBattle::SetUp();
    data->bossHp = 800;
    data->nextStage = Game::BattleStage::C;
  }

  /// The scene, the recording stage on the stage's arena, the HUD's bars, the battle in play.
  void MakeRoom() {
    room = MakeArenaWith<RecordingStage>(&BuildFloor);
    floor = room->floorFall.Get();
    Content::StageC::SetFraming(room);
    room->minicat = Content::BattleParts::Template("Mini Cat", room->transform());
  }

  /// The cat copied from its template, started, at the level-0 resting point with its paws on
  /// the table. Its scheduler is held back (a long idle timer) until a test lets it run.
  Game::StageC::Boss* MakeCat() {
    cat = CopyBoss<Game::StageC::Boss>(&Content::StageC::BuildBossTemplate, {0, 0});
    Game::StageC::HandIdle::SetStyle(cat, Game::StageC::HandIdle::Style::OnTable);
    Seconds(0.6f);
    return cat;
  }

  /// Hero at `heroAt` and the cat on the arena.
  void MakeFight(Engine::Vec2 heroAt) {
    MakeRoom();
    MakeHero(heroAt);
    MakeCat();
    if (!hero->boss) hero->boss = cat;
  }

  RecordingStage* room = nullptr;
  Game::StageC::FloorC* floor = nullptr;
  Game::StageC::Boss* cat = nullptr;

 private:
  /// The stage's arena under the stage object being made, its controller held by that stage.
  static Game::StageFloor* BuildFloor(Engine::Transform* parent) {
    Game::StageC::FloorC* control = Content::StageC::BuildArena(parent);
    if (auto* s = parent->GetComponent<Game::StageC::Stage>()) s->floorFall = control;
    return control->floor.Get();
  }
};

}  // namespace StageCTest
