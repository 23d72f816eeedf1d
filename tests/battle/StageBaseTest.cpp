// The stage base and the loader: which template a battle is built from, what the stage prepares
// when it starts, and the switches to Win and Lose.

#include <gtest/gtest.h>

#include "battle/StageLoader.h"
#include "content/battle_parts/SoulPickup.h"
#include "StageFixture.h"

using namespace Engine;
using Game::BattleStage;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Adds no set-up of its own: the tests differ in which pieces they need, and some must fill in the
// session before a stage starts.
class StageTestBase : public StageTest::StageFixture {};

}  // namespace

// Asks the loader for its choice directly and steps no frame, so no stage is built.
TEST_F(StageTestBase, LoaderPicksTheTemplateByTheNextStageWithTheFieldsOfAAndBCrossed) {
  auto* loader = GameObject::Create("Loader")->AddComponent<Game::StageLoader>();
  GameObject* a = Content::BattleParts::Template("A field");
  GameObject* b = Content::BattleParts::Template("B field");
  GameObject* c = Content::BattleParts::Template("C field");
  GameObject* d = Content::BattleParts::Template("D field");
  GameObject* e = Content::BattleParts::Template("E field");
  loader->prefabStageA = a;
  loader->prefabStageB = b;
  loader->prefabStageC = c;
  loader->prefabStageD = d;
  loader->prefabStageE = e;
  struct Case {
    BattleStage stage;
    GameObject* built;
  };
  // Stage A takes the B field and stage B the A field; C, D and E take their own. S, F and a value
  // outside the enum all fall back to the B field.
  const Case cases[] = {
      {BattleStage::S, b}, {BattleStage::A, b}, {BattleStage::B, a}, {BattleStage::C, c},
      {BattleStage::D, d}, {BattleStage::E, e}, {BattleStage::F, b}, {static_cast<BattleStage>(9), b},
  };
  for (const Case& k : cases) EXPECT_EQ(loader->TemplateFor(k.stage), k.built) << static_cast<int>(k.stage);
}

TEST_F(StageTestBase, LoaderBuildsTheStageAndAnInactiveLoseScreenUnderItself) {
  MakeBattleScene();
  GameObject* loaderObject = GameObject::Create("Loader");
  // Loader and template are both moved off the origin, to tell the results apart: a copy that kept
  // its local (1, 2) would stand at (6, 7), while one put at the loader's origin stands at (5, 5).
  loaderObject->transform()->SetPosition({5, 5, 0});
  // Kept inactive until its templates and the session are set, since the loader builds as soon as
  // it starts.
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<Game::StageLoader>();
  GameObject* stageTemplate = StageTemplate();
  stageTemplate->transform()->SetLocalPosition({1, 2, 0});
  loader->prefabStageC = stageTemplate;
  loader->prefabLose = LoseTemplate();
  data->nextStage = BattleStage::C;
  data->hasStage = true;
  loaderObject->SetActive(true);
  Application::Step(kFrame);

  // The order counts: the stage is the first child and the lose screen the second.
  ASSERT_EQ(loaderObject->transform()->childCount(), 2);
  GameObject* built = loaderObject->transform()->GetChild(0)->gameObject();
  GameObject* lose = loaderObject->transform()->GetChild(1)->gameObject();
  auto* stage = built->GetComponent<Game::Stage>();
  ASSERT_TRUE(stage);
  EXPECT_EQ(built->transform()->position(), (Vec3{5, 5, 0})) << "at the loader's origin";
  EXPECT_TRUE(built->activeSelf());
  EXPECT_FALSE(lose->activeSelf());
  // The loader joins the two copies: the stage must hold the lose screen in the scene, not the
  // template it came from.
  EXPECT_EQ(stage->lose.Get(), lose);
  EXPECT_FALSE(data->hasStage) << "the stage entry is used up";
}

TEST_F(StageTestBase, LoaderWithoutTheTemplateSaysSoAndBuildsNothing) {
  auto* loader = GameObject::Create("Loader")->AddComponent<Game::StageLoader>();
  // Stage D is asked for while no template has been given to the loader.
  data->nextStage = BattleStage::D;
  data->hasStage = true;
  Application::Step(kFrame);
  EXPECT_EQ(loader->transform()->childCount(), 0);
  EXPECT_TRUE(LogMentions("no stage template for stage D"));
  // The entry is used up even though nothing was built.
  EXPECT_FALSE(data->hasStage);
}

TEST_F(StageTestBase, StageStartPreparesTheHudFromTheSessionAndStartsTheWalkIn) {
  MakeBattleScene();
  // Set before MakeStage, whose one frame already starts the stage and fills the bars. Current and
  // maximum health differ, so that a mix-up of the two would show.
  data->maxHp = 5;
  data->maxMp = 4;
  data->currentHp = 2;
  data->bossHp = 800;
  StageTest::StageSet set = MakeStage();
  EXPECT_EQ(hub->stage.Get(), set.stage);
  EXPECT_EQ(hud->heroHp->max, 5);
  EXPECT_EQ(hud->heroMp->max, 4);
  EXPECT_EQ(hud->heroHp->current, 2);
  EXPECT_EQ(hud->bossHp->max, 800);
  EXPECT_EQ(hud->bossHp->current, 800);
  for (const char* line : {"data.HP:5, data.MP:4", "Max HP:5, MP:4", "Hero HP:2", "Boss HP:800", "WalkIn"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_EQ(hub->battleState, Game::BattleState::WalkIn);
}

TEST_F(StageTestBase, WinAdvancesTheRunAndStartsTheWinSequenceOnlyWhereThereIsOne) {
  MakeBattleScene();
  StageTest::StageSet set = MakeStage();
  data->nextStage = BattleStage::B;
  set.stage->Win();
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  EXPECT_EQ(data->nextStage, BattleStage::C);
  // The win sequence is switched off in the template; it is Win that enables it.
  EXPECT_TRUE(set.win->enabled());
  EXPECT_TRUE(set.win->door->gameObject()->activeSelf()) << "the door shows";

  // A stage object without a win sequence.
  StageTest::StageSet bare = MakeStage();
  // MakeStage always brings a win sequence, so it is removed here, and the frame lets that go
  // through before Win looks for it.
  Destroy(bare.win);
  Application::Step(kFrame);
  // Back to Play, or the state left by the first win would satisfy the check below.
  hub->battleState = Game::BattleState::Play;
  bare.stage->Win();
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  // The second win goes on from where the first left the run: B to C, then C to D.
  EXPECT_EQ(data->nextStage, BattleStage::D);
}

TEST_F(StageTestBase, LoseSwitchesToLoseAndStartsTheLoseSequence) {
  MakeBattleScene();
  StageTest::StageSet set = MakeStage();
  hub->battleState = Game::BattleState::Play;
  set.stage->Lose();
  EXPECT_EQ(hub->battleState, Game::BattleState::Lose);
  // No frame is stepped after Lose, so the sequence has to begin within the call itself.
  EXPECT_TRUE(Logged("WalkLose.Run"));
}

TEST_F(StageTestBase, ReviveEmptiesTheEffectsAndLeavesTheRest) {
  MakeBattleScene();
  StageTest::StageSet set = MakeStage();
  for (int i = 0; i < 3; ++i) GameObject::Create("Projectile", set.stage->effects.Get());
  Handle<GameObject> world = set.stage->worlds.Get()->gameObject();
  set.stage->Revive();
  // Checked without a frame in between: Revive must have taken the children off their parent by
  // the time it returns.
  EXPECT_EQ(set.stage->effects->childCount(), 0);
  EXPECT_TRUE(world);
  EXPECT_EQ(set.stage->KeepInside({30, -2}, 1), (Vec2{30, -2})) << "the base keeps any point";
}
