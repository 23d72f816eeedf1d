// The stage-A boss itself: its actions, hops and rectangle, facing, knock-back, the lava insert
// after hits, and the chain lock's poses.

#include <cmath>

#include "StageAFixture.h"
#include "battle/KnockBack.h"
#include "engine/render/Animator.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/JumpAway.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_a/NearExplosion.h"
#include "stages/stage_a/WideExplosion.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;

// Checks the boss piece by piece, mostly by calling its movement, facing, damage and chain methods
// directly, so that no scheduled attack is needed to reach them. Calls that only start something,
// such as hops, turns and knock-backs, need frames to pass before their result can be read. The
// ground position belongs to the boss, while the hop's height is the body's local y and the left
// or right picture is the mover's x scale.
class BossTest : public StageAFixture {};

TEST_F(BossTest, RegistersTheSevenActionsInOrderDisabledAndFacesLeft) {
  MakeFight({0, 3}, {0, -3});
  ASSERT_EQ(boss->actions.size(), 7u);
  // The order is a contract: BattleTest's Watch reads the actions by index and takes slot 6 for
  // the lava action. The casts below also fail on a null entry, so they prove that each action
  // exists.
  A::BossAction* expected[] = {boss->jumpAway.Get(),      boss->clawAttack.Get(),    boss->dashAttack.Get(),
                               boss->fireball.Get(),      boss->nearExplosion.Get(), boss->wideExplosion.Get(),
                               boss->lavaAttack.Get()};
  EXPECT_NE(dynamic_cast<A::JumpAway*>(expected[0]), nullptr);
  EXPECT_NE(dynamic_cast<A::ClawAttack*>(expected[1]), nullptr);
  EXPECT_NE(dynamic_cast<A::DashAttack*>(expected[2]), nullptr);
  EXPECT_NE(dynamic_cast<A::FireballAttack*>(expected[3]), nullptr);
  EXPECT_NE(dynamic_cast<A::NearExplosion*>(expected[4]), nullptr);
  EXPECT_NE(dynamic_cast<A::WideExplosion*>(expected[5]), nullptr);
  EXPECT_NE(dynamic_cast<A::LavaAttack*>(expected[6]), nullptr);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(boss->actions[i].Get(), expected[i]) << "action " << i;
    EXPECT_FALSE(expected[i]->enabled()) << "action " << i;
    // The template's own components were taken, not fresh ones.
    EXPECT_GT(expected[i]->attackFreeze, 0) << "action " << i;
  }
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Left);
  EXPECT_TRUE(boss->enabled()) << "the battle had started";
}

TEST_F(BossTest, StaysHiddenAndUnscheduledUntilTheBattleStarts) {
  MakeArena();
  // The order matters: the arena brings the hub, and battleStart has to be cleared before the boss
  // is made, because the boss comes up enabled when the battle has already started.
  hub->battleStart = false;
  MakeHero({0, -3});
  MakeBoss({0, 3});
  EXPECT_FALSE(boss->enabled());
  EXPECT_FLOAT_EQ(boss->alpha->alpha, 0);
  // With the timer run out, waiting time cannot be the reason that no action comes in the next two
  // seconds.
  boss->timer = 0;
  Seconds(2);
  EXPECT_EQ(boss->action.Get(), nullptr);
}

TEST_F(BossTest, HopsAreShapedByTheirLengthAndShortOnesAreNone) {
  MakeFight({0, 0}, {0, -8});
  struct Case {
    float length;
    float duration;  // 0: no hop
    float height;
  };
  // Duration and height do not simply grow with length: 2.6 units take 0.6 s and rise to 1, while
  // 5 units take 1 s and rise only to 0.6. A length of 0.1 still counts as too short, and JumpTo
  // then returns 0.
  const Case cases[] = {{2.6f, 0.6f, 1}, {5, 1, 0.6f}, {1, 0.6f, 0.6f}, {0.1f, 0, 0}, {0.05f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    boss->SetPosition({-3, 0});
    Frames(2);
    float t = boss->JumpTo({-3 + c.length, 0});
    EXPECT_NEAR(t, c.duration, 1e-5f);
    if (c.duration == 0) {
      Frames(5);
      EXPECT_NEAR(boss->Position().x, -3, 1e-4f) << "no hop";
      EXPECT_FALSE(boss->body->isJump);
      continue;
    }
    EXPECT_EQ(boss->face, Game::Role::FaceTo::Right) << "turned toward the target";
    float peak = 0;
    float halfway = 0;
    // Runs 0.2 s past the hop so that the landing is included. The last position sampled in the
    // first half shows that the boss travels rather than jumping to the target at once.
    for (float elapsed = 0; elapsed < c.duration + 0.2f; elapsed += kFrame) {
      Frames(1);
      peak = std::max(peak, boss->body->transform()->localPosition().y);
      if (elapsed < c.duration / 2) halfway = boss->Position().x;
    }
    EXPECT_NEAR(peak, c.height, 0.02f);
    EXPECT_LT(halfway, -3 + c.length) << "still on its way half way through";
    EXPECT_NEAR(boss->Position().x, -3 + c.length, 0.01f);
    EXPECT_FALSE(boss->body->isJump) << "landed";
    EXPECT_FLOAT_EQ(boss->body->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(boss->body->animator->speed, 1);
    // Turns the boss back so that the next hop to the right has to turn it again; otherwise the
    // facing check would pass on what this case left behind.
    boss->FaceLeft();
    Frames(2);
  }
}

TEST_F(BossTest, EveryMoveStaysInsideTheMovementRectangle) {
  MakeFight({0, 0}, {0, -8});
  struct Case {
    Vec2 to, clamped;
  };
  // The rectangle runs from -7 to 7 in x and from -8.5 to 7.3 in y. Each axis is clamped by
  // itself, so {3, -20} keeps its x, and a point inside comes back unchanged.
  const Case cases[] = {{{-20, 0}, {-7, 0}},    {{20, 20}, {7, 7.3f}},  {{3, -20}, {3, -8.5f}},
                        {{-9, -9}, {-7, -8.5f}}, {{2, 5}, {2, 5}}};
  for (const Case& c : cases) {
    Vec2 got = boss->Clamp(c.to);
    EXPECT_FLOAT_EQ(got.x, c.clamped.x);
    EXPECT_FLOAT_EQ(got.y, c.clamped.y);
  }
  // A hop toward a point off the rectangle lands on its edge.
  boss->SetPosition({4, 1});
  Frames(1);
  float t = boss->JumpTo({12, 1});
  Seconds(t + 0.1f);
  EXPECT_NEAR(boss->Position().x, 7, 0.01f);
  EXPECT_NEAR(boss->Position().y, 1, 0.01f);
}

TEST_F(BossTest, AFarJumpGoesInHopsOfAtMostJumpMaxAndEndsOnTheTarget) {
  MakeFight({-6, -8}, {0, 6});
  Vec2 stand{6, -8};
  A::JumpAway* action = boss->jumpAway.Get();
  Engine::RoutineHandle run = action->StartCoroutine(action->JumpTo(stand));
  // Each hop is one timed move of the boss: a new move marks where the last one ended.
  std::vector<Vec2> landings{boss->Position()};
  Engine::RoutineHandle move = boss->coMove;
  ASSERT_TRUE(Until(
      [&] {
        if (!(boss->coMove == move)) {
          // The first new move is the start of the first hop, with the boss still at its starting
          // point, which is already in the list. It is skipped unless the boss has moved; later
          // changes each mark a landing.
          if (landings.size() > 1 || Vec2::Distance(boss->Position(), landings[0]) > 0.01f) landings.push_back(boss->Position());
          move = boss->coMove;
        }
        return !run.IsRunning();
      },
      10));
  landings.push_back(boss->Position());
  // At most 5 units a hop, 12 units need 5 + 5 + about 2: three landings and the start make four
  // entries. The last landing is added after the loop, as no new move follows it.
  ASSERT_GE(landings.size(), 4u) << "12 units take three hops";
  for (size_t i = 1; i < landings.size(); ++i) {
    Vec2 hop = landings[i] - landings[i - 1];
    EXPECT_LE(hop.Magnitude(), 5.01f) << "hop " << i;
    Vec2 straight = stand - landings[i - 1];
    // A hop may stray up to 15 degrees from the straight line, with half a degree of tolerance
    // here, while more than 5 units remain. The final hop is not held to this angle, only to
    // ending on the target.
    if (straight.Magnitude() > 5) {
      EXPECT_LE(Vec2::Angle(hop, straight), 15.5f) << "hop " << i;
    }
  }
  EXPECT_LE(Vec2::Distance(boss->Position(), stand), 0.1f);
}

TEST_F(BossTest, TurnsOnlyWhenItsFacingChangesAndFlipsAtTheTurnAnimation) {
  MakeFight({0, 0}, {0, 6});
  // The hero straight above: no turn at all.
  boss->FaceToHero();
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Left);
  EXPECT_FALSE(boss->body->isTurn);

  hero->SetPosition({5, 1});
  Frames(1);
  boss->FaceToHero();
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Right);
  EXPECT_TRUE(boss->body->isTurn);
  EXPECT_FLOAT_EQ(boss->mover->localScale().x, 1) << "the picture waits for the turn animation";
  ASSERT_TRUE(Until([&] { return !boss->body->isTurn; }, 1)) << "the turn animation ends the turn";
  EXPECT_FLOAT_EQ(boss->mover->localScale().x, -1);
  // The eye's own flip follows the sign of its world scale, so it has to be updated when the mover
  // is mirrored.
  EXPECT_EQ(boss->body->eye1->flipX, boss->body->eye1->transform()->lossyScale().x < 0);

  // Facing the way it already faces starts nothing.
  boss->FaceRight();
  EXPECT_FALSE(boss->body->isTurn);
}

TEST_F(BossTest, KnockBackPushesStraightAwayFromTheHeroAndNotAtAllFromOnTopOfIt) {
  MakeFight({0, 3}, {0, -3});
  boss->KnockBack({1, 0}, 0.05f, 0);
  auto* knock = boss->GetComponent<KnockBack>();
  ASSERT_NE(knock, nullptr);
  EXPECT_NEAR(knock->direction.x, 0, 1e-5f);
  EXPECT_NEAR(knock->direction.y, 1, 1e-5f);
  // The boss is 6 units straight above the hero, so away is (0, 1); the angle of 90 degrees turns
  // that counter-clockwise to (-1, 0). The second call reuses the same component, which is why the
  // pointer still shows the new direction.
  boss->KnockBack({1, 0}, 0.05f, 90);
  EXPECT_NEAR(knock->direction.x, -1, 1e-5f);
  EXPECT_NEAR(knock->direction.y, 0, 1e-5f);
  Seconds(0.5f);

  // On top of the hero there is no way away from it.
  Vec2 at = hero->Position();
  // The distance is now zero and has no direction; normalising it by plain division would give NaN
  // and spoil the position. Hence the checks for zero force, finite coordinates and an unmoved
  // boss.
  boss->SetPosition(at);
  Frames(1);
  boss->KnockBack({0, 0}, 0.05f, 0);
  EXPECT_FLOAT_EQ(knock->force, 0);
  Seconds(0.5f);
  EXPECT_TRUE(std::isfinite(boss->Position().x) && std::isfinite(boss->Position().y));
  EXPECT_NEAR(Vec2::Distance(boss->Position(), at), 0, 1e-4f);
}

TEST_F(BossTest, EveryHitItSurvivesPutsTheLavaActionFirstOnce) {
  MakeFight({0, 3}, {0, -3});
  A::LavaAttack* lava = boss->lavaAttack.Get();
  // The queue is filled by hand with two other actions so that the insert at the head shows: three
  // entries after the first hit, and still three after the second.
  boss->queue = {boss->clawAttack.Get(), boss->dashAttack.Get()};

  EXPECT_FALSE(boss->Damage(10));
  ASSERT_EQ(boss->queue.size(), 3u);
  EXPECT_EQ(boss->queue.front().Get(), lava);
  EXPECT_FALSE(boss->Damage(10));
  EXPECT_EQ(boss->queue.size(), 3u) << "already at the head";

  // While the lava action runs, hits insert nothing.
  boss->queue.clear();
  // Not being ready marks the action as running.
  lava->isReady = false;
  boss->Damage(10);
  EXPECT_TRUE(boss->queue.empty());
  // Must be restored before the death blow, or the empty queue would only prove the rule for a
  // running lava action again.
  lava->isReady = true;

  // Nor does the death blow.
  boss->queue.clear();
  EXPECT_TRUE(boss->Damage(10000));
  EXPECT_TRUE(boss->queue.empty());
}

TEST_F(BossTest, ReleasingTheChainClearsTheHowlAndTheLavaPoses) {
  MakeFight({0, 3}, {0, -3});
  Engine::Animator* body = boss->body->animator.Get();
  boss->ChainLock(true);
  EXPECT_TRUE(boss->hasChain);
  EXPECT_TRUE(body->GetBool("AhWoo"));
  // The lock itself raises the howl; the two lava poses are set by hand, as if the chain had
  // struck during a lava action. Releasing the chain has to clear all three, or the boss would
  // stay stuck in a pose.
  body->SetBool("Hell Burn", true);
  body->SetBool("Gasp", true);
  boss->ChainLock(false);
  EXPECT_FALSE(body->GetBool("AhWoo"));
  EXPECT_FALSE(body->GetBool("Hell Burn"));
  EXPECT_FALSE(body->GetBool("Gasp"));
}

}  // namespace
}  // namespace StageATest
