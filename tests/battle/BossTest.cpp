// The boss base: the scheduler's weighted refills and timing, damage, the enraged state and the
// souls it pays out, and the small helpers of the action bases.

#include <cmath>

#include "BattleFixture.h"

namespace BattleTest {
namespace {

using Game::BattleState;

/// An action that only counts how often it ran; it ends through the boss at once.
class Counted : public Game::EnemyAction {
  ENGINE_COMPONENT(Counted)
  void Act() override {
    EnemyAction::Act();
    ++acts;
  }
  bool Check() override { return refuse ? false : EnemyAction::Check(); }
  int acts = 0;
  bool refuse = false;
};

class CountedB : public Counted {
  ENGINE_COMPONENT(CountedB)
};

/// A boss whose actions are set up by the test.
class BareBoss : public Game::Boss {
  ENGINE_COMPONENT(BareBoss)
  using Boss::Refill;
};

class BossTest : public BattleFixture {
 protected:
  BareBoss* MakeBare(std::vector<float> weights) {
    auto* go = Engine::GameObject::Create("Bare Boss");
    go->SetActive(false);
    auto* b = go->AddComponent<BareBoss>();
    for (size_t i = 0; i < weights.size(); ++i) {
      Counted* a = i == 0 ? go->AddComponent<Counted>() : static_cast<Counted*>(go->AddComponent<CountedB>());
      a->chance = weights[i];
      b->actions.push_back(a);
    }
    hub->boss = b;
    go->SetActive(true);
    return b;
  }
};

TEST_F(BossTest, RefillQueuesEachWeightAsSinglePrecisionAllows) {
  MakeHub();
  // A lone action: every draw lowers its weight and the total by 0.1 until the total is gone.
  // 0.5 leaves a tiny positive single-precision remainder after five draws, so a sixth is made.
  struct Case {
    float weight;
    size_t queued;
  } cases[] = {{0.5f, 6}, {0.3f, 4}, {1.0f, 10}, {2.0f, 10}, {0.05f, 1}, {0, 0}};
  for (const Case& c : cases) {
    BareBoss* b = MakeBare({c.weight});
    b->queue.clear();
    b->Refill();
    EXPECT_EQ(b->queue.size(), c.queued) << "weight " << c.weight;
    Engine::Destroy(b->gameObject());
    Frames(1);
  }
}

TEST_F(BossTest, TwoEqualWeightsMakeTenDrawsOfBoth) {
  MakeHub();
  BareBoss* b = MakeBare({0.5f, 0.5f});
  for (int round = 0; round < 20; ++round) {
    b->queue.clear();
    b->Refill();
    ASSERT_EQ(b->queue.size(), 10u);
    int first = static_cast<int>(std::count_if(b->queue.begin(), b->queue.end(),
                                               [&](const auto& a) { return a.Get() == b->actions[0].Get(); }));
    // Each pick lowers the picked weight, so neither action can take more than six of ten.
    EXPECT_GE(first, 4);
    EXPECT_LE(first, 6);
  }
}

TEST_F(BossTest, WeightsOfZeroOrLessDrawNothing) {
  MakeHub();
  BareBoss* b = MakeBare({0, -1});
  EXPECT_EQ(b->NextAction(), nullptr);
  EXPECT_TRUE(b->queue.empty());
}

TEST_F(BossTest, FirstActionOneSecondAfterPlayThenIdlePauses) {
  MakeHub();
  BareBoss* b = MakeBare({1});
  MakeHero({0, -3});
  Play();
  auto* a = static_cast<Counted*>(b->actions[0].Get());
  Seconds(0.95f);
  EXPECT_EQ(a->acts, 0);
  Seconds(0.1f);
  ASSERT_EQ(a->acts, 1);
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(a->isReady);

  // The action runs until something ends it; then 0.3 s of rest before the next one.
  Seconds(1);
  EXPECT_EQ(a->acts, 1);
  b->ActionEnd(false);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(a->isReady);
  EXPECT_EQ(b->actCount, 1);
  EXPECT_TRUE(Logged("Boss.ActionEnd"));
  Seconds(0.25f);
  EXPECT_EQ(a->acts, 1);
  Seconds(0.1f);
  EXPECT_EQ(a->acts, 2);

  // A cancelled end is not counted, but costs the same pause.
  b->ActionEnd(true);
  EXPECT_EQ(b->actCount, 1);
  EXPECT_FLOAT_EQ(b->timer, 0.3f);
}

TEST_F(BossTest, SchedulerStandsStillOutsidePlayWhileChainedAndWhileTheHeroIsDead) {
  MakeHub();
  BareBoss* b = MakeBare({1});
  MakeHero({0, -3});
  Play();
  auto* a = static_cast<Counted*>(b->actions[0].Get());

  hub->battleState = BattleState::MenuPause;
  Seconds(2);
  EXPECT_EQ(a->acts, 0);
  EXPECT_GT(b->timer, 0) << "the first second is not counted outside play";

  hub->battleState = BattleState::Play;
  b->ChainLock(true);
  Seconds(2);
  EXPECT_EQ(a->acts, 0);

  b->ChainLock(false);
  ui->heroHp->current = 0;
  Seconds(1);
  EXPECT_EQ(a->acts, 0);
  EXPECT_EQ(b->NextAction(), nullptr);

  ui->heroHp->current = 3;
  Frames(1);
  EXPECT_EQ(a->acts, 1);
}

TEST_F(BossTest, InsertRunsNextAndARefusedCheckCountsAndRests) {
  MakeHub();
  BareBoss* b = MakeBare({1, 0});
  MakeHero({0, -3});
  Play();
  auto* first = static_cast<Counted*>(b->actions[0].Get());
  auto* forced = static_cast<Counted*>(b->actions[1].Get());
  b->insert = forced;
  forced->refuse = true;
  Seconds(1.05f);
  // The forced action was picked and refused at its check: no act, counted, an idle pause.
  EXPECT_EQ(forced->acts, 0);
  EXPECT_EQ(first->acts, 0);
  EXPECT_EQ(b->actCount, 1);
  EXPECT_FALSE(b->insert);
  EXPECT_FALSE(b->action);
  Seconds(0.35f);
  EXPECT_EQ(first->acts, 1);
}

TEST_F(BossTest, StartSortsByPriorityKeepsTemplateValuesAndTakesTheSouls) {
  MakeHub(1000);
  data->bossSouls = 100;
  auto* go = Engine::GameObject::Create("Boss");
  go->SetActive(false);
  auto* onTemplate = go->AddComponent<Counted>();
  onTemplate->chance = 0.9f;
  onTemplate->priority = 1;
  auto* b = go->AddComponent<BareBoss>();
  go->SetActive(true);
  auto* low = b->AddAction<CountedB>();
  auto* kept = b->AddAction<Counted>();
  low->priority = 0;
  EXPECT_EQ(kept, onTemplate);
  EXPECT_FLOAT_EQ(kept->chance, 0.9f) << "a component on the template keeps its configuration";
  EXPECT_FLOAT_EQ(low->chance, 0.5f);
  EXPECT_FALSE(kept->enabled());
  Frames(1);  // Start
  ASSERT_EQ(b->actions.size(), 2u);
  EXPECT_EQ(b->actions[0].Get(), kept);
  EXPECT_EQ(b->soul, 100);
  EXPECT_EQ(data->bossSouls, 0);
  EXPECT_FLOAT_EQ(b->dropPerHp, 0.1f);
  EXPECT_NEAR(b->timer, 1, 0.02f);
  EXPECT_EQ(b->bossHp.Get(), ui->bossHp.Get());
}

TEST_F(BossTest, BossBarWithoutHitPointsPaysNothing) {
  MakeHub(0);
  data->bossSouls = 100;
  MakeBoss({0, 3});
  Frames(1);
  EXPECT_EQ(boss->dropPerHp, 0);
  EXPECT_FALSE(std::isnan(boss->dropPerHp));
}

TEST_F(BossTest, DamageClampsLogsAndEnragesBelowThirtyPercent) {
  MakeBattle(1000);
  boss->Damage(600);
  EXPECT_EQ(ui->bossHp->current, 400);
  EXPECT_TRUE(Logged("Damage boss:600, Remain:400"));
  EXPECT_FALSE(boss->crazy);
  boss->Damage(101);
  EXPECT_TRUE(boss->crazy) << "enraged at the very hit that crosses 30 %";
  EXPECT_FALSE(boss->isDead);

  // The last blow is clamped to what is left; the boss dies once and the battle is won.
  EXPECT_TRUE(boss->Damage(5000));
  EXPECT_TRUE(Logged("Damage boss:299, Remain:0"));
  EXPECT_EQ(ui->bossHp->current, 0);
  EXPECT_TRUE(boss->isDead);
  EXPECT_EQ(hub->battleState, BattleState::Win);
  EXPECT_FALSE(hub->battleStart);
  EXPECT_EQ(boss->deaths, 1);
  EXPECT_TRUE(boss->Damage(10));
  EXPECT_EQ(boss->deaths, 1) << "a blow on a dead boss starts no second death";
}

TEST_F(BossTest, SoulsDropInBatchesOfSixOrMore) {
  data->bossSouls = 100;
  MakeBattle(1000);
  ASSERT_FLOAT_EQ(boss->dropPerHp, 0.1f);
  boss->Damage(50);  // 5 due: not yet
  EXPECT_EQ(boss->dropped, 0);
  EXPECT_TRUE(Souls().empty());
  boss->Damage(10);  // 6 due
  EXPECT_EQ(boss->dropped, 6);
  EXPECT_EQ(data->bossSouls, 6);
  EXPECT_TRUE(Logged("GetSouls:6, Sum:6"));
  boss->Damage(59);  // 11 due, 5 more: not yet
  EXPECT_EQ(boss->dropped, 6);
  boss->Damage(1);  // 12 due
  EXPECT_EQ(boss->dropped, 12);
  boss->Damage(875);  // 99 due: 87 more in one batch
  EXPECT_EQ(boss->dropped, 99);
  // The death blow makes 100 due, but a batch needs 6: up to five due souls stay unpaid.
  EXPECT_TRUE(boss->Damage(5));
  EXPECT_EQ(boss->dropped, 99);
}

TEST_F(BossTest, DeadStopsTheCurrentActionAndEndsIt) {
  MakeBattle(1000, /*bossActs=*/true);
  Seconds(1.05f);
  ASSERT_TRUE(boss->action);
  Game::EnemyAction* running = boss->action.Get();
  boss->Damage(1000);
  EXPECT_FALSE(boss->action);
  EXPECT_FALSE(running->enabled());
  EXPECT_FALSE(running->coAct.IsRunning());
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(BossTest, FaceToLeavesStraightUpAndDownAlone) {
  MakeBattle();
  Game::BossAction<test::TestBoss>* act = boss->dash.Get();
  struct Case {
    Engine::Vec2 dir;
    Game::Role::FaceTo expect;
  } cases[] = {
      {{-1, 0}, Game::Role::FaceTo::Left},  {{1, 0.2f}, Game::Role::FaceTo::Right},
      {{0.1f, 1}, Game::Role::FaceTo::Front}, {{-0.1f, -1}, Game::Role::FaceTo::Front},
  };
  for (const Case& c : cases) {
    boss->face = Game::Role::FaceTo::Front;
    Engine::Routine r = act->FaceTo(c.dir);
    r.MoveNext();
    EXPECT_EQ(boss->face, c.expect) << c.dir.x << "," << c.dir.y;
    EXPECT_EQ(r.Done(), c.expect == Game::Role::FaceTo::Front) << "a vertical direction does not wait";
  }
}

TEST_F(BossTest, WhereAndCalcAngle) {
  using P = Game::RoleAction::Placement;
  EXPECT_EQ(test::TestAction::Where({0, 1}), P::TopLeft);
  EXPECT_EQ(test::TestAction::Where({0.1f, 1}), P::TopRight);
  EXPECT_EQ(test::TestAction::Where({0, 0}), P::BottomLeft);
  EXPECT_EQ(test::TestAction::Where({2, -1}), P::BottomRight);

  struct Case {
    Engine::Vec2 dir;
    float degrees;
  } cases[] = {{{1, 1}, -45}, {{-1, 1}, -45}, {{0, 1}, -90}, {{-1, 0}, 0}, {{1, -1}, 45}, {{-1, -1}, 45}};
  for (const Case& c : cases) EXPECT_NEAR(Game::RoleAction::CalcAngle(c.dir), c.degrees, 1e-3f);
}

}  // namespace
}  // namespace BattleTest
