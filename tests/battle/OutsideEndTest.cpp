// Boss actions ended from outside, in the game's battle scene of each of the five stages: a chain
// lock at the start, the middle and the end of every action, a fall and a continue in the middle
// of every action, the boss's death in the middle of every action. Whatever ended it, the boss
// goes on with its next action in time, never runs two at once, and a dead boss leaves nothing of
// its action hurting, moving or sounding.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "OutsideEndFixture.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/Boss.h"
#include "stages/stage_c/FloorC.h"

namespace OutsideEnd {
namespace {

using Game::BattleStage;

struct StageRow {
  friend void PrintTo(const StageRow& r, std::ostream* os) { *os << "stage " << r.name; }
  BattleStage stage;
  const char* name;
  /// Seconds of game time within which every action of the stage ends uncut (its longest run,
  /// the boss enraged or not, and two seconds more), chain locks aside.
  float longest;
  const char* deathPose;  ///< an animator flag the death sequence itself sets, or ""
  int actions;            ///< action components on the boss (normal run)
  /// An action left out of the table, or -1: the cat's floor smash (index 5), which drops a floor
  /// piece and so cannot run again and again in one battle; FloorPieceTest below ends it from
  /// outside instead.
  int leftOut = -1;
};

// The longest uncut action of each stage, as measured in these battles.
const StageRow kStages[] = {
    {BattleStage::A, "A", 14, "Body.AhWoo", 7},  // the lava pit, 11.4 s; the death howls
    {BattleStage::B, "B", 10.5f, "", 6},         // the dash attack's eight dashes, 8.2 s
    {BattleStage::C, "C", 6, "", 8, 5},          // the punch barrage, 3.7 s
    {BattleStage::D, "D", 16, "", 6},            // the bats' three beam waves, enraged, 13.2 s
    {BattleStage::E, "E", 13, "", 7},            // the darkened slash phase, 10.4 s
};

using Case = std::tuple<StageRow, int>;

/// Every action of every stage.
std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const StageRow& r : kStages)
    for (int i = 0; i < r.actions; ++i)
      if (i != r.leftOut) out.emplace_back(r, i);
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string("Stage") + std::get<0>(info.param).name + "Action" + std::to_string(std::get<1>(info.param));
}

class OutsideEndTest : public OutsideEndFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    OutsideEndFixture::SetUp();
    row = std::get<0>(GetParam());
    index = std::get<1>(GetParam());
  }

  /// The battle of the row's stage and the action under test (one of the action components on
  /// the boss, also those only forced in). The cat's floor is two pieces down, so that every
  /// action of its opens.
  Game::EnemyAction* EnterWithAction() {
    EnterStage(row.stage);
    if (HasFatalFailure()) return nullptr;
    if (auto* cat = dynamic_cast<Game::StageC::Boss*>(boss)) {
      cat->Floor()->Fall();
      cat->Floor()->Fall();
      cat->StandFit(true);
      StepFor(2);
    }
    std::vector<Game::EnemyAction*> all = boss->GetComponents<Game::EnemyAction>();
    EXPECT_EQ(static_cast<int>(all.size()), row.actions) << "the boss's action components, one row each";
    if (row.leftOut >= 0 && row.leftOut < static_cast<int>(all.size())) {
      EXPECT_NE(dynamic_cast<Game::StageC::AttackE*>(all[static_cast<size_t>(row.leftOut)]), nullptr)
          << "the action left out is the floor smash";
    }
    if (index >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(index)];
  }

  /// Opens a gate that waits for the boss's hit points: the lava pit's next threshold.
  void OpenGate(Game::EnemyAction* a) {
    auto* lava = dynamic_cast<Game::StageA::LavaAttack*>(a);
    if (!lava || lava->index >= static_cast<int>(lava->trigger.size())) return;
    BossHp* hp = hud->bossHp.Get();
    float share = lava->trigger[static_cast<size_t>(lava->index)];
    hp->current = std::min(hp->current, static_cast<int>(share * static_cast<float>(hp->max)) - 1);
  }

  /// Runs `a` once uncut; the seconds it lasted, or -1 when its gate refused it here (also with
  /// the boss enraged, which some gates ask for).
  float OwnLength(Game::EnemyAction* a) {
    OpenGate(a);
    if (!Start(a)) {
      boss->crazy = true;
      if (!Start(a)) return -1;
    }
    bool ended = StepUntil([&] { return boss->action.Get() != a; }, row.longest);
    EXPECT_TRUE(ended) << "uncut, the action ends by itself within " << row.longest << " s";
    return Engine::Time::time() - startedAt;
  }

  /// Start, tried a few times over (a gate may wait for the last run's balls to go).
  bool StartAgain(Game::EnemyAction* a) {
    for (int i = 0; i < 4; ++i) {
      OpenGate(a);
      if (Start(a)) return true;
      StepFor(2);
    }
    return false;
  }

  /// Starts `a` again and steps `into` seconds into its run; a run that ended sooner (actions
  /// draw their lengths) is tried again. True when `a` is still the boss's action.
  bool InTheMiddle(Game::EnemyAction* a, float into) {
    for (int tries = 0; tries < 4; ++tries) {
      if (!StartAgain(a)) return false;
      StepFor(into);
      if (boss->action.Get() == a) return true;
    }
    return false;
  }

  /// After an outside end: the boss starts an action within its longest one, and the one after.
  void ExpectGoesOn(const std::string& what) {
    for (int k = 0; k < 2; ++k) {
      float next = UntilNextStart(row.longest);
      EXPECT_GE(next, 0) << what << ": action " << k + 1 << " after it never started";
      if (next < 0) return;
      StepUntil([&] { return !boss->action; }, row.longest);
    }
  }

  /// What every row ends with: never two actions at once, and no end counted while the boss had
  /// no action (the late end of an action already ended from outside).
  void ExpectOneAtATime() {
    EXPECT_EQ(doubled, 0) << "frames at which two actions ran at once";
    EXPECT_EQ(lateEnds, 0) << "frames at which the boss counted an end with no action running";
  }

  StageRow row{};
  int index = 0;
};

TEST_P(OutsideEndTest, AChainLockAtTheStartMiddleOrEndLetsTheBossGoOnOneActionAtATime) {
  Game::EnemyAction* a = EnterWithAction();
  ASSERT_NE(a, nullptr);
  float own = OwnLength(a);
  ASSERT_GE(own, 0) << "the action's gate refuses it in this battle";
  // At the start, in the middle, near the end: every cut lands. Actions draw their lengths, and
  // some last as long as their way to the hero does: a run that ended before its cut is tried
  // again, cut at that share of the length the last run had.
  for (float share : {0.f, 0.5f, 0.95f}) {
    SCOPED_TRACE("chain lock at " + std::to_string(share) + " of the action");
    float length = own;
    bool on = false;
    for (int tries = 0; tries < 4 && !on; ++tries) {
      if (!StartAgain(a)) continue;
      on = !StepUntil([&] { return boss->action.Get() != a; }, share * length);
      if (!on) length = Engine::Time::time() - startedAt;
    }
    ASSERT_TRUE(on) << "the action was still on at its cut in none of four runs";
    int counted = boss->actCount;
    ASSERT_TRUE(ChainLock());
    EXPECT_EQ(boss->actCount, counted + 1) << "the lock ends the action, counted once";
    int ends = CountLogged("Boss.ActionEnd");
    ASSERT_TRUE(WaitUnlock());
    ExpectGoesOn("chain lock at " + std::to_string(share));
    EXPECT_GT(CountLogged("Boss.ActionEnd"), ends);
  }
  ExpectOneAtATime();
}

TEST_P(OutsideEndTest, AFallAndAContinueInTheMiddleLetTheBossGoOnOneActionAtATime) {
  Game::EnemyAction* a = EnterWithAction();
  ASSERT_NE(a, nullptr);
  float own = OwnLength(a);
  ASSERT_GE(own, 0) << "the action's gate refuses it in this battle";
  ASSERT_TRUE(InTheMiddle(a, own / 2)) << "the action runs again to its middle";
  ASSERT_TRUE(FallAndContinue());
  ExpectGoesOn("continue");
  ExpectOneAtATime();
}

TEST_P(OutsideEndTest, ABossKilledInTheMiddleLeavesNothingOfTheActionOn) {
  Game::EnemyAction* a = EnterWithAction();
  ASSERT_NE(a, nullptr);
  float own = OwnLength(a);
  ASSERT_GE(own, 0) << "the action's gate refuses it in this battle";
  ASSERT_TRUE(StepUntil([&] { return Resting(); }, 30));
  Snapshot rest = Take();
  ASSERT_TRUE(InTheMiddle(a, own / 2)) << "the action runs again to its middle";
  boss->Damage(hud->bossHp->current);
  ASSERT_TRUE(boss->isDead);
  int counted = boss->actCount;
  StepFor(1);
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(boss->actCount, counted) << "nothing of the action ends again after the death";
  Snapshot now = Take();
  now.flags.erase(row.deathPose);
  std::vector<std::string> left = LeftOn(rest, now);
  EXPECT_TRUE(left.empty()) << "still on 1 s after the death: " << ::testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(FiveStages, OutsideEndTest, ::testing::ValuesIn(Cases()), CaseName);

// ---- stage C: one floor piece per threshold ----

class FloorPieceTest : public OutsideEndFixture {};

TEST_F(FloorPieceTest, OneThresholdDropsOnePieceWhateverEndsTheSmash) {
  EnterStage(BattleStage::C);
  auto* cat = dynamic_cast<Game::StageC::Boss*>(boss);
  ASSERT_NE(cat, nullptr);
  Game::StageC::FloorC* floor = cat->Floor();
  ASSERT_NE(floor, nullptr);
  BossHp* hp = hud->bossHp.Get();
  // The smash drops its piece 3 s in: cut before it, and just after it.
  const float cuts[] = {0.05f, 1.5f, 3.2f};
  for (int level = 0; level < 3; ++level) {
    ASSERT_EQ(floor->next, level);
    ASSERT_TRUE(StepUntil([&] { return Resting(); }, 30));
    // Below this level's threshold: the next choice is the smash.
    hp->current = static_cast<int>(static_cast<float>(hp->max) * cat->attackE[static_cast<size_t>(level)]) - 1;
    Game::EnemyAction* smash = cat->GetComponent<Game::StageC::AttackE>();
    ASSERT_TRUE(StepUntil([&] { return boss->action.Get() == smash; }, 5));
    StepFor(cuts[level]);
    ASSERT_TRUE(ChainLock());
    ASSERT_TRUE(WaitUnlock());
    // A few actions on, the level has gone down by one piece.
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(UntilNextStart(14), 0);
      StepUntil([&] { return !boss->action; }, 14);
    }
    EXPECT_EQ(floor->next, level + 1) << "cut " << cuts[level] << " s into the smash";
  }
  EXPECT_EQ(doubled, 0);
}

}  // namespace
}  // namespace OutsideEnd
