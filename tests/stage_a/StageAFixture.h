#pragma once
// Shared set-up of the stage-A tests: a headless world with the session state, the battle hub
// with its camera rig and shared templates, the HUD, and either a bare arena (a stage that only
// records its win and loss, the boss and the hero copied from their templates and put into play
// directly) or the whole battle through the stage loader and the walk-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageFloor.h"
#include "battle/StageLoader.h"
#include "battle/TimeScale.h"
#include "battle/ui/StageUI.h"
#include "content/battle/BattleScene.h"
#include "content/battle_parts/Art.h"
#include "content/battle_ui/BattleHud.h"
#include "content/battle_ui/LoseScreen.h"
#include "content/stage_a/StageA.h"
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "services/state/GameData.h"
#include "services/state/ServerCalls.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"
#include "support/StageFixture.h"
#include "support/World.h"

namespace StageATest {

/// A stage object that only registers with the hub and records the end of the battle.
class RecordingStage : public Game::Stage {
  ENGINE_COMPONENT(RecordingStage)

  void Start() override {
    if (Game::Control* hub = Game::Control::Share()) hub->stage = this;
  }
  void Win() override {
    ++wins;
    winAt = Engine::Time::time();
    Game::Stage::Win();
  }
  void Lose() override {
    ++loses;
    Game::Stage::Lose();
  }

  int wins = 0;
  int loses = 0;
  float winAt = -1;
};

class StageAFixture : public test::StageFixture {
 protected:
  void SetUp() override {
    StartSession("stage-a-test", 11);
    Engine::Debug::SetEcho(false);
    data->bossHp = 600;
    data->bossSouls = 0;
    data->maxHp = 3;
    data->currentHp = 3;
    data->maxMp = 5;
    data->currentSkill = 0;
    data->nextStage = Game::BattleStage::A;
  }

  /// The scene, a recording stage on the arena, the HUD's bars as the stage start sets them, and
  /// the battle in play.
  void MakeArena() {
    MakeScene();
    Engine::GameObject* root = Engine::GameObject::Create("Stage");
    stage = root->AddComponent<RecordingStage>();
    stage->effects = Engine::GameObject::Create("Effects", root->transform())->transform();
    stage->worlds = Engine::GameObject::Create("Worlds", root->transform())->transform();
    stage->floor = Content::StageA::BuildArena(root->transform());
    roles = Engine::GameObject::Create("Roles", root->transform())->transform();
    StartPlay(stage);
  }

  /// The boss copied from its template at `at`, started, with its body meeting the walls. Its
  /// scheduler is held back (a long idle timer) until a test lets it run.
  Game::StageA::Boss* MakeBoss(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    Engine::GameObject* original = Content::StageA::BuildBossTemplate(holder->transform());
    Engine::GameObject* copy = Engine::Instantiate(original, roles);
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    boss = copy->GetComponent<Game::StageA::Boss>();
    hub->boss = boss;
    Frames(1);
    boss->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    boss->timer = 1e6f;
    return boss;
  }

  /// The hero copied from the scene's template at `at`, in play.
  Game::MyHero::Hero* MakeHero(Engine::Vec2 at) { return test::StageFixture::MakeHero(roles, at); }

  /// Boss at `bossAt` and hero at `heroAt` on the arena.
  void MakeFight(Engine::Vec2 bossAt, Engine::Vec2 heroAt) {
    MakeArena();
    MakeHero(heroAt);
    MakeBoss(bossAt);
    if (hero->boss.Get() == nullptr) hero->boss = boss;
  }

  /// Lets the scheduler start `action` at the next frame, and keeps it from starting another one
  /// for a long while after.
  void Force(Game::EnemyAction* action) { test::StageFixture::Force(boss, action); }

  /// The whole scene as the battle scene builds it, with the stage-A template handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeBattle() {
    MakeScene();
    Engine::GameObject* templates = Content::BattleParts::Template("Stage Templates");
    auto* loader = Engine::GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
    Content::StageA::Register(loader, heroTemplate, templates->transform());
    loader->prefabLose = Content::BattleUi::BuildLoseScreen(templates->transform()).root;
  }

  RecordingStage* stage = nullptr;
  Engine::Transform* roles = nullptr;
  Game::StageA::Boss* boss = nullptr;
};

}  // namespace StageATest
