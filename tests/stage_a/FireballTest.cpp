// The fireball action: where pattern A starts, pattern B's ring and the action's end, and the
// patterns' flights.

#include "StageAFixture.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/FireballModeA.h"
#include "stages/stage_a/FireballModeB.h"
#include "stages/stage_a/JumpAway.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;
using P = Game::RoleAction::Placement;

class FireballTest : public StageAFixture {
 protected:
  /// Forces the fireball action with pattern B or A and returns the pattern once it appears,
  /// with the game time it appeared at.
  template <class T>
  T* Start(bool patternB, float& createdAt) {
    A::FireballAttack* fire = boss->fireball.Get();
    fire->chanceB = patternB ? 1.f : 0.f;
    Force(fire);
    T* pattern = nullptr;
    Until(
        [&] {
          std::vector<T*> found = Effects<T>();
          pattern = found.empty() ? nullptr : found.front();
          return pattern != nullptr;
        },
        10);
    createdAt = Engine::Time::time();
    return pattern;
  }
};

TEST_F(FireballTest, PatternAStartsFromTheCornerAwayFromTheHero) {
  struct Case {
    Vec2 boss, hero;
    P place;
  };
  const Case cases[] = {
      // Different quadrants: the corner opposite the hero's.
      {{-3, 3}, {3, -3}, P::TopLeft},     {{-3, -3}, {3, 3}, P::BottomLeft},  {{3, 3}, {-3, -3}, P::TopRight},
      {{3, 3}, {-3, 3}, P::BottomRight},  {{-3, -3}, {-3, 3}, P::BottomRight},
      // Same quadrant: the corner on the boss's side of the hero.
      {{-4, 4}, {-2, 2}, P::TopLeft},     {{-2, 2}, {-4, 4}, P::BottomRight}, {{4, 2}, {2, 4}, P::BottomRight},
      {{-2, -4}, {-4, -2}, P::BottomRight},
      // Zero components lean as the quadrant says.
      {{-2, 2}, {-2, 4}, P::BottomRight}, {{2, 2}, {2, 4}, P::BottomLeft},   {{-2, -2}, {-2, -4}, P::TopRight},
      {{2, -2}, {2, -4}, P::TopLeft},
  };
  for (const Case& c : cases)
    EXPECT_EQ(A::FireballAttack::ThinkPlace(c.boss, c.hero), c.place) << c.boss.x << "," << c.boss.y;
}

TEST_F(FireballTest, PatternBRingsThreeBallsAndEndsTheAction2sAfterItAppears) {
  MakeFight({0, 0}, {0, -6});
  float created = 0;
  A::FireballModeB* ring = Start<A::FireballModeB>(true, created);
  ASSERT_NE(ring, nullptr);
  A::FireballAttack* fire = boss->fireball.Get();
  ASSERT_TRUE(Until([&] { return boss->action.Get() != fire; }, 4));
  EXPECT_NEAR(Engine::Time::time() - created, 2, 0.05f);
  EXPECT_EQ(boss->actCount, 1);

  // A triangle at radius 3; the other three slots turn and spread empty.
  ASSERT_TRUE(ring);
  const float slots[] = {30, 150, 270};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ring->fireballs[static_cast<size_t>(i)]) << i;
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(ring->fireballs[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(ring->GetComponentsInChildren<A::Fireball>().size(), 3u);
  EXPECT_TRUE(ring->fly);
  EXPECT_GT(ring->length[3], 4) << "the empty slots spread too";
  for (int i = 0; i < 3; ++i) {
    float turned = ring->angle[static_cast<size_t>(i)] - slots[i];
    EXPECT_GT(turned, 0) << "the first triangle turns counter-clockwise";
  }
}

TEST_F(FireballTest, AnEnragedPatternBRingsSixBallsAndEndsTheAction275sAfterItAppears) {
  MakeFight({0, 0}, {0, -6});
  boss->crazy = true;
  float created = 0;
  A::FireballModeB* ring = Start<A::FireballModeB>(true, created);
  ASSERT_NE(ring, nullptr);
  // Made one after another, a quarter second apart; each at its slot until the flight.
  Seconds(1.85f);
  EXPECT_FALSE(ring->fly);
  const float angles[] = {30, 150, 270, 90, 210, 330};
  const float lengths[] = {3, 3, 3, 4, 4, 4};
  for (size_t i = 0; i < 6; ++i) {
    A::Fireball* ball = ring->fireballs[i].Get();
    ASSERT_NE(ball, nullptr) << i;
    Vec2 at = ball->transform()->localPosition();
    float a = angles[i] * Engine::Mathf::Deg2Rad;
    EXPECT_NEAR(at.x, std::cos(a) * lengths[i], 1e-3f) << i;
    EXPECT_NEAR(at.y, std::sin(a) * lengths[i], 1e-3f) << i;
  }
  A::FireballAttack* fire = boss->fireball.Get();
  ASSERT_TRUE(Until([&] { return boss->action.Get() != fire; }, 3));
  EXPECT_NEAR(Engine::Time::time() - created, 2.75f, 0.05f);
}

TEST_F(FireballTest, PatternBFadesHarmlesslyAndGoesAfterItsLifeAndFade) {
  MakeFight({0, 0}, {0, -8});
  float created = 0;
  Engine::Handle<A::FireballModeB> ring = Start<A::FireballModeB>(true, created);
  ASSERT_TRUE(ring);
  ASSERT_TRUE(Until([&] { return ring && ring->fly; }, 3));
  Engine::Handle<A::Fireball> ball = ring->fireballs[0].Get();
  Seconds(ring->life + 0.5f * ring->fadeout);
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->isFade);
  EXPECT_TRUE(ball->couldDamage) << "half way through the fade it still burns";
  Seconds(0.25f * ring->fadeout);
  ASSERT_TRUE(ball);
  EXPECT_FALSE(ball->couldDamage) << "the last 30 % of the fade is harmless";
  ASSERT_TRUE(Until([&] { return !ring; }, 0.5f)) << "gone after life + fadeout of flight";
}

TEST_F(FireballTest, PatternAFliesItsThreeBallsAcrossTheArenaAndGoesPastItsMark) {
  // Boss top-left, hero bottom-right: the sweep starts from the top-left corner.
  MakeFight({-3, 3}, {4, -5});
  float created = 0;
  Engine::Handle<A::FireballModeA> sweep = Start<A::FireballModeA>(false, created);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->place, P::TopLeft);
  EXPECT_NEAR(boss->Position().x, -7, 0.1f);
  EXPECT_NEAR(boss->Position().y, 7.3f, 0.1f);
  A::FireballAttack* fire = boss->fireball.Get();
  ASSERT_TRUE(Until([&] { return boss->action.Get() != fire; }, 3));
  EXPECT_NEAR(Engine::Time::time() - created, 2, 0.05f);
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->GetComponentsInChildren<A::Fireball>().size(), 3u);
  EXPECT_NEAR(sweep->direction.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(sweep->direction.y, -std::sqrt(0.5f), 1e-4f);
  // The side balls weave about the centre one.
  Seconds(1);
  ASSERT_TRUE(sweep);
  Vec2 centre = sweep->center->transform()->position();
  EXPECT_LT(Vec2::Distance(sweep->left->transform()->position(), centre), 3.5f);
  EXPECT_LT(Vec2::Distance(sweep->right->transform()->position(), centre), 3.5f);
  ASSERT_TRUE(Until([&] { return !sweep; }, 10)) << "destroyed once past its mark";
}

TEST_F(FireballTest, APatternWhoseActionWasEndedLeavesTheNextActionAlone) {
  MakeFight({0, 0}, {0, -6});
  float created = 0;
  A::FireballModeB* ring = Start<A::FireballModeB>(true, created);
  ASSERT_NE(ring, nullptr);
  // A chain lock ends the fireball action while the ring is still being made.
  boss->ActionEnd(false);
  Force(boss->jumpAway.Get());
  Game::EnemyAction* next = boss->action.Get();
  ASSERT_EQ(next, static_cast<Game::EnemyAction*>(boss->jumpAway.Get()));
  // Hold the jump where it is until the ring's own end has come.
  boss->ChainLock(true);
  Seconds(2.5f);
  EXPECT_EQ(boss->action.Get(), next);
  EXPECT_EQ(boss->actCount, 1);
  boss->ChainLock(false);
}

}  // namespace
}  // namespace StageATest
