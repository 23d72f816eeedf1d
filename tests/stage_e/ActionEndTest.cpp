// The knight's actions ended from outside, in the game's battle scene: a kill in every action
// (half-way, and at the first frame an area of the action shows) leaves nothing of the action on; a chain lock that lands while the knight has vanished leaves it in reach.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "StageEFixture.h"
#include "support/BossSnapshot.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "foundation/BossHp.h"
#include "foundation/SfxRap.h"
#include "services/state/HeroSkill.h"
#include "stages/stage_e/AttackE.h"

namespace StageETest {
namespace {

namespace E = Game::StageE;

class ActionEndFixture : public StageEFixture {
 protected:
  /// The game's battle scene of stage E up to the start of the battle, with an untouchable hero
  /// that carries the chain lock (`lock` seconds).
  void Enter(float lock = 1.5f) {
    data->bossHp = 5000;
    data->usingSkill = Game::HeroSkill::ChainLock;
    data->currentSkill = 999;
    data->heroSetting.SkillFreeze = {lock};
    EnterBattle(9);
    knight = dynamic_cast<E::Boss*>(Game::Control::Boss());
    ASSERT_NE(knight, nullptr);
    knight->actCount = 10;  // past the gate of the action that waits for the fourth action
    knight->crazy = true;   // and of the one that waits for the enraged knight
    Guard();
  }
  void Guard() {
    if (hero) hero->incredible = 1e6f;
  }
  void Step() {
    Guard();
    Frames(1);
  }
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void StepFor(float seconds) {
    StepUntil([] { return false; }, seconds);
  }
  bool Resting() const {
    if (knight->action) return false;
    for (Game::EnemyAction* a : knight->GetComponents<Game::EnemyAction>())
      if (a->coRun.IsRunning()) return false;
    return true;
  }
  /// The knight rests, then starts `a` with the hero 4 units away; false when it did not start.
  bool Start(Game::EnemyAction* a) {
    if (!StepUntil([&] { return Resting(); }, 30)) return false;
    Engine::Vec2 toMiddle = (Engine::Vec2::Zero() - knight->Position()).Normalized();
    if (toMiddle == Engine::Vec2::Zero()) toMiddle = Engine::Vec2::Right();
    hero->SetPosition(knight->Position() + toMiddle * 4);
    int runs = a->Runs();
    knight->insert = a;
    knight->timer = 0;
    StepUntil([&] { return knight->action.Get() == a || a->Runs() != runs; }, 2);
    return knight->action.Get() == a;
  }
  /// Start, tried a few times over (a gate may wait for the last run's balls to go).
  bool StartAgain(Game::EnemyAction* a) {
    for (int i = 0; i < 4; ++i) {
      if (Start(a)) return true;
      StepFor(2);
    }
    return false;
  }

  /// What the knight has switched on: colliders whose object is active (in the scene), those
  /// also enabled, repeating sounds, animator bools.
  using Snapshot = test::BossSnapshot;
  Snapshot Take() const { return test::TakeBossSnapshot(*knight); }
  /// Whether `now` shows an area that `rest` did not.
  static bool AreaOn(const Snapshot& rest, const Snapshot& now) {
    for (const Engine::Collider2D* c : now.shown)
      if (!rest.shown.count(c)) return true;
    return false;
  }
  /// What `now` has on that `rest` had not, an area whose object came on among it.
  static std::vector<std::string> LeftOn(const Snapshot& rest, const Snapshot& now) {
    return test::LeftOn(rest, now, true);
  }
};

// ---- a kill in every action ----

enum class KillAt { kHalfWay, kFirstAreaOn };

using Case = std::tuple<int, KillAt>;

class KillMidActionTest : public ActionEndFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(KillMidActionTest, NothingOfTheActionIsOnASecondAfterTheDeath) {
  auto [index, at] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter());
  std::vector<Game::EnemyAction*> all = knight->GetComponents<Game::EnemyAction>();
  ASSERT_LT(static_cast<size_t>(index), all.size());
  Game::EnemyAction* a = all[static_cast<size_t>(index)];

  // Uncut once: its length, and whether it shows an area of its own at all.
  ASSERT_TRUE(StepUntil([&] { return Resting(); }, 30));
  Snapshot rest = Take();
  ASSERT_TRUE(Start(a)) << "the action starts";
  float from = Engine::Time::time();
  bool areas = false;
  ASSERT_TRUE(StepUntil([&] {
    areas = areas || AreaOn(rest, Take());
    return knight->action.Get() != a;
  }, 30)) << "uncut, the action ends by itself";
  float own = Engine::Time::time() - from;
  if (at == KillAt::kFirstAreaOn) {
    ASSERT_TRUE(areas) << "an area of the action shows";
  }

  ASSERT_TRUE(StepUntil([&] { return Resting(); }, 30));
  rest = Take();
  // A run that ended before its cut (actions draw their lengths), or showed no area this time, is
  // tried again.
  bool onAtTheCut = false;
  for (int tries = 0; tries < 4 && !onAtTheCut; ++tries) {
    ASSERT_TRUE(StartAgain(a)) << "the action starts again";
    if (at == KillAt::kHalfWay) StepFor(own / 2);
    else if (!StepUntil([&] { return AreaOn(rest, Take()); }, own)) continue;
    onAtTheCut = knight->action.Get() == a;
  }
  ASSERT_TRUE(onAtTheCut) << "the action was still on at its cut in none of four runs";
  knight->Damage(hud->bossHp->current);
  ASSERT_TRUE(knight->isDead);
  StepFor(1);
  std::vector<std::string> left = LeftOn(rest, Take());
  EXPECT_TRUE(left.empty()) << "still on 1 s after the death: " << ::testing::PrintToString(left);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* kNames[] = {"A", "B", "C", "D", "E", "F", "G"};
  int i = std::get<0>(info.param);
  return std::string("Attack") + (i < 7 ? kNames[i] : "X") +
         (std::get<1>(info.param) == KillAt::kHalfWay ? "HalfWay" : "FirstAreaOn");
}

/// Every action half-way; and those with hit areas of their own on the knight (the dashing
/// sword of B, the hole of D, the slashes of F) at the first frame one shows. (E's slash area is
/// on only within one frame; A's and G's hurt through effects of their own.)
std::vector<Case> Cases() {
  std::vector<Case> out;
  for (int i = 0; i < 7; ++i) out.emplace_back(i, KillAt::kHalfWay);
  for (int i : {1, 3, 5}) out.emplace_back(i, KillAt::kFirstAreaOn);
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, KillMidActionTest, ::testing::ValuesIn(Cases()), CaseName);

// ---- a chain lock on the vanished knight ----

class VanishedLockTest : public ActionEndFixture {};

TEST_F(VanishedLockTest, AChainLockOnTheVanishedKnightLeavesItInReachAndTheHerosStrikeHits) {
  ASSERT_NO_FATAL_FAILURE(Enter(20));
  auto* e = knight->GetComponent<E::AttackE>();
  ASSERT_TRUE(Start(e));
  ASSERT_TRUE(StepUntil([&] { return knight->hideFromAttack; }, 4)) << "the knight vanishes";
  hub->SkillByButton();
  ASSERT_TRUE(knight->hasChain) << "the chain lock landed";
  EXPECT_FALSE(knight->hideFromAttack) << "the lock ended the action";
  EXPECT_TRUE(knight->CouldAttack());
  // A second on, the knight stands chained where it reappeared; the hero strikes beside it.
  StepFor(1);
  ASSERT_TRUE(knight->hasChain);
  EXPECT_TRUE(knight->CouldAttack());
  int hp = hud->bossHp->current;
  hero->SetPosition(knight->AttackPosition() + Engine::Vec2{-1.5f, 0});
  StepFor(0.2f);
  TapWorld(knight->AttackPosition());
  EXPECT_TRUE(StepUntil([&] { return hud->bossHp->current < hp; }, 2)) << "the strike hits the chained knight";
  EXPECT_TRUE(knight->hasChain) << "within the lock";
}

}  // namespace
}  // namespace StageETest
