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
#include "support/StageFixture.h"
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

class StageCFixture : public test::StageFixture {
 protected:
  void SetUp() override {
    StartSession("stage-c-test", 13);
    Engine::Debug::SetEcho(false);
    data->bossHp = 800;
    data->bossSouls = 0;
    data->maxHp = 3;
    data->currentHp = 3;
    data->maxMp = 5;
    data->currentSkill = 0;
    data->nextStage = Game::BattleStage::C;
  }

  /// The scene, the recording stage on the stage's arena, the HUD's bars, the battle in play.
  void MakeArena() {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    stage = root->AddComponent<RecordingStage>();
    stage->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    stage->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    floor = Content::StageC::BuildArena(root->transform());
    stage->floorFall = floor;
    stage->floor = floor->floor;
    Content::StageC::SetFraming(stage);
    stage->minicat = Content::BattleParts::Template("Mini Cat", root->transform());
    roles = Engine::GameObject::Create("Roles", root->transform())->transform();
    StartPlay(stage);
  }

  /// The cat copied from its template, started, at the level-0 resting point with its paws on
  /// the table. Its scheduler is held back (a long idle timer) until a test lets it run.
  Game::StageC::Boss* MakeBoss() {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* original = Content::StageC::BuildBossTemplate(holder->transform());
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({0, 0, 0});
    copy->SetActive(true);
    boss = copy->GetComponent<Game::StageC::Boss>();
    hub->boss = boss;
    Frames(1);
    boss->timer = 1e6f;
    Game::StageC::HandIdle::SetStyle(boss, Game::StageC::HandIdle::Style::OnTable);
    Seconds(0.6f);
    return boss;
  }

  /// The hero copied from the scene's template at `at`, in play.
  Game::MyHero::Hero* MakeHero(Engine::Vec2 at) { return test::StageFixture::MakeHero(roles, at); }

  /// Hero at `heroAt` and the cat on the arena.
  void MakeFight(Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeBoss();
    if (!hero->boss) hero->boss = boss;
  }

  /// Lets the scheduler start `action` at the next frame and keeps it from starting another one
  /// for a long while after.
  void Force(Game::EnemyAction* action) { test::StageFixture::Force(boss, action); }

  RecordingStage* stage = nullptr;
  Game::StageC::FloorC* floor = nullptr;
  Engine::Transform* roles = nullptr;
  Game::StageC::Boss* boss = nullptr;
};

}  // namespace StageCTest
