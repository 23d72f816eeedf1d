// Whole battles, headless: the battle scene's hub and hero template against the test boss,
// played with scripted taps through the input queue.

#include <vector>

#include "BattleFixture.h"
#include "content/battle/BattleScene.h"
#include "content/battle/StageTable.h"
#include "content/battle_scenes/BattleScenes.h"
#include "content/battle_ui/BattleHud.h"
#include "battle/HeroBody.h"
#include "battle/StageLoader.h"
#include "engine/render/Animator.h"

namespace BattleTest {
namespace {

using Game::BattleState;

class BattleRunTest : public BattleFixture {
 protected:
  /// The scene's hub and templates, a stage with its floor, the HUD, the hero copied from its
  /// template at (0, -3) and the test boss at (0, 3), in play.
  void MakeContentBattle(int bossHp, int heroHp) {
    Content::DefineBattleLayers();
    hub = Content::BuildBattleHub();
    Frames(1);  // the rig starts and registers
    camera = Engine::Camera::main();
    hub->battleState = BattleState::WalkIn;

    stage = test::MakeTestArena();
    // The battle's own HUD, set up as the stage does it at the start of a battle.
    ui = Content::BattleUi::BuildHud().ui;
    hub->ui = ui;
    data->maxHp = data->currentHp = heroHp;
    ui->heroHp->max = heroHp;
    ui->heroMp->max = 5;
    ui->bossHp->max = ui->bossHp->current = bossHp;
    ui->Init();
    ui->heroHp->Set(heroHp);

    Engine::GameObject* templ = Engine::GameObject::Find("Templates");
    ASSERT_EQ(templ, nullptr) << "the template holder stays inactive";
    Engine::GameObject* heroTemplate = nullptr;
    for (Engine::GameObject* go : Engine::GameObject::AllObjects())
      if (go->name() == "Hero" && !go->activeSelf() && go->transform()->parent()) heroTemplate = go;
    ASSERT_NE(heroTemplate, nullptr);
    Engine::GameObject* copy = Engine::Instantiate(heroTemplate, nullptr);
    copy->transform()->SetPosition({0, -3, 0});
    copy->SetActive(true);
    hero = copy->GetComponent<Game::MyHero::Hero>();
    hub->hero = hero;
    MakeBoss({0, 3});
    Frames(1);
    Play();
  }

  /// A player: strikes while the boss rests; when a swipe nearby or a dash winds up, stops tapping
  /// and, once the current strike is over, teleports (the dodge) to the far side of the arena's
  /// middle, keeping a mana point in reserve.
  void PlayerTurn() {
    Game::EnemyAction* a = boss->action.Get();
    float distance = Engine::Vec2::Distance(hero->Position(), boss->Position());
    bool threat = a && ((a == boss->swipe.Get() && distance < 4) || a == boss->dash.Get());
    if (!threat) {
      TapWorld(boss->Position());
      return;
    }
    if (hero->isAttack || hero->isTeleport || ui->heroMp->current < 2) return;
    Engine::Vec2 away = boss->Position() * -0.5f;
    if (Engine::Vec2::Distance(away, boss->Position()) < 4) away = away + Engine::Vec2{4, 0};
    TapWorld(away);
  }
};

TEST_F(BattleRunTest, ScriptedTapsBeatTheTestBoss) {
  MakeContentBattle(/*bossHp=*/200, /*heroHp=*/5);
  data->bossSouls = 0;
  boss->soul = 60;
  boss->dropPerHp = 0.2f;
  for (int turn = 0; turn < 1200 && hub->battleState == BattleState::Play; ++turn) {
    PlayerTurn();
    Frames(5);
  }
  EXPECT_EQ(hub->battleState, BattleState::Win);
  EXPECT_TRUE(boss->isDead);
  EXPECT_EQ(stage->wins, 1);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(ui->bossHp->current, 0);
  // The blows came through the strike clip's events.
  EXPECT_GT(CountLogged("Attack, Step:3"), 0) << "full combos were struck";
  EXPECT_GT(CountLogged("Damage boss:"), 20);
  EXPECT_GT(boss->actCount, 3) << "the boss fought back";
  EXPECT_GE(boss->dropped, 34);
  EXPECT_GT(hub->soulGet, 0);
  EXPECT_FALSE(hub->battleStart);
  EXPECT_GT(hub->battleUsedTime, 5);
}

TEST_F(BattleRunTest, TheTestBossKillsAnIdleHero) {
  MakeContentBattle(/*bossHp=*/600, /*heroHp=*/3);
  for (int i = 0; i < 60 * 60 && hub->battleState == BattleState::Play; ++i) Frames(1);
  EXPECT_EQ(hub->battleState, BattleState::Lose);
  EXPECT_TRUE(hero->isDead);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(stage->loses, 1);
  EXPECT_EQ(ui->bossHp->current, 600);
  EXPECT_TRUE(hero->body->animator->GetBool("Dead"));
  // Nothing more is scheduled against a dead hero.
  int acts = boss->actCount;
  Seconds(3);
  EXPECT_EQ(boss->NextAction(), nullptr);
  EXPECT_LE(boss->actCount, acts + 1);
}

TEST_F(BattleRunTest, TheBattleSceneBuildsTheNamedStageAndItsWalkInStartsTheBattle) {
  data->nextStage = Game::BattleStage::A;
  data->bossHp = 600;
  Content::RegisterBattleScenes();
  Engine::SceneManager::LoadScene("All Game/Scene/Battle A");
  Frames(3);
  hub = Game::Control::Share();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->stage);
  EXPECT_EQ(hub->stage->index, Game::BattleStage::A);
  EXPECT_EQ(hub->battleState, BattleState::WalkIn);
  ASSERT_TRUE(Engine::Application::RunUntil([&] { return hub->battleState == BattleState::Play; }, 60 * 15));
  ASSERT_TRUE(hub->hero);
  ASSERT_TRUE(hub->boss);
  EXPECT_TRUE(hub->battleStart);
  EXPECT_TRUE(hub->hero->enabled());
  EXPECT_EQ(hub->ui->bossHp->current, 600);
  EXPECT_EQ(hub->boss->bossHp.Get(), hub->ui->bossHp.Get());

  // A tap on the ground of the real arena teleports the real hero.
  camera = Engine::Camera::main();
  int mana = hub->ui->heroMp->current;
  hero = hub->hero.Get();
  Engine::Vec2 to = hero->Position() + Engine::Vec2{2, 0};
  TapWorld(to);
  EXPECT_TRUE(hero->isTeleport);
  EXPECT_EQ(hub->ui->heroMp->current, mana - 1);
  Engine::SceneManager::ClearRegistry();
}

TEST_F(BattleRunTest, TheBattleSceneHoldsTheTemplateOfTheNextStageOnly) {
  using Game::BattleStage;
  struct Case {
    BattleStage next, built;
  };
  // Each stage of the table, and a number that names no boss (which falls back to stage A's row).
  std::vector<BattleStage> stages;
  std::vector<Case> cases;
  for (const Content::StageRow& row : Content::StageTable()) {
    stages.push_back(row.stage);
    cases.push_back({row.stage, row.stage});
  }
  cases.push_back({BattleStage::S, BattleStage::A});
  Content::RegisterBattleScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(Game::ToString(c.next));
    data->nextStage = c.next;
    data->bossHp = 600;
    Engine::SceneManager::LoadScene(Content::BattleScenePath(c.built));
    Frames(3);
    auto* loader = Engine::GameObject::FindObjectOfType<Game::StageLoader>();
    ASSERT_NE(loader, nullptr);
    for (BattleStage s : stages)
      EXPECT_EQ(loader->TemplateFor(s) != nullptr, s == c.built) << "the template for " << Game::ToString(s);
    Game::Control* hub = Game::Control::Share();
    ASSERT_TRUE(hub && hub->stage);
    EXPECT_EQ(hub->stage->index, c.built) << "the loader copied it";
  }
  Engine::SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace BattleTest
