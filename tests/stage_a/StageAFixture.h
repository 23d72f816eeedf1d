#pragma once
// Shared set-up of the stage-A tests: the common stage fixture on the stage-A arena, with the
// boss copied from its template, or the whole battle through the stage loader and the walk-in.

#include <gtest/gtest.h>

#include "battle/StageLoader.h"
#include "content/battle_ui/LoseScreen.h"
#include "content/stage_a/StageA.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "stages/stage_a/Boss.h"
#include "stages/stage_a/BossBody.h"
#include "support/StageFixture.h"

namespace StageATest {

using test::RecordingStage;

class StageAFixture : public test::StageFixture {
 protected:
  void SetUp() override { StartStage("stage-a-test", 11, Game::BattleStage::A, 600); }

  void MakeArena() { StageFixture::MakeArena(&Content::StageA::BuildArena); }

  /// The boss copied from its template at `at`, started, with its body meeting the walls. Its
  /// scheduler is held back (a long idle timer) until a test lets it run.
  Game::StageA::Boss* MakeBoss(Engine::Vec2 at) {
    Engine::GameObject* holder = Content::BattleParts::Template("Boss Templates");
    boss = dynamic_cast<Game::StageA::Boss*>(CopyBoss(Content::StageA::BuildBossTemplate(holder->transform()), at));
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

  /// The whole scene as the battle scene builds it, with the stage-A template handed to the
  /// loader; the loader, the stage and the walk-in run from the next frame on.
  void MakeBattle() {
    MakeScene();
    Engine::GameObject* templates = Content::BattleParts::Template("Stage Templates");
    auto* loader = Engine::GameObject::Create("Stage Loader")->AddComponent<Game::StageLoader>();
    Content::StageA::Register(loader, heroTemplate, templates->transform());
    loader->prefabLose = Content::BattleUi::BuildLoseScreen(templates->transform()).root;
  }

  Game::StageA::Boss* boss = nullptr;
};

}  // namespace StageATest
