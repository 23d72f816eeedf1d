// The dashes between the arena's points and the counter stance of expert runs.

#include <algorithm>
#include <set>
#include <vector>

#include "StageBFixture.h"
#include "battle/Soul.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/SfxRap.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

// Times the dash attack leg by leg and follows the counter stance from its start to its catch, its
// timeout or its interruption. Each test builds a duel, forces one action and runs frames until
// the boss has no current action or a flag or area changes. Results are read from the hero's hit
// points, the action's area objects and the boss's position. Tests of the stance set expert mode
// before making the duel, since the counter action is present only in such runs. The chain-lock
// tests call ActionEnd and then ChainLock, in that order.
class DashCounterTest : public StageBFixture {
 protected:
  void SetUp() override {
    StageBFixture::SetUp();
    data->maxHp = 12;
    data->currentHp = 12;
  }
  /// A strike collider of the hero's size at `at`.
  Engine::BoxCollider2D* StrikeAt(Vec2 at) {
    Engine::GameObject* go = Engine::GameObject::Create("Strike");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* strike = go->AddComponent<Engine::BoxCollider2D>();
    strike->SetSize({0.6f, 0.6f});
    strike->SetIsTrigger(true);
    return strike;
  }
};

TEST_F(DashCounterTest, EightDashesVisitEveryPointOnceWithStrideThreeEachFasterThanTheLast) {
  MakeDuel({0, 3}, {0, -9});
  // Long protection keeps the dashes from hurting the hero, so the legs are timed without any blow
  // landing.
  hero->incredible = 1e6f;
  B::DashAttack* dash = dog->dashAttack.Get();
  const std::vector<Vec2> points = dash->points;
  ASSERT_EQ(points.size(), 8u);
  struct Leg {
    Vec2 from, to;
    float seconds;
  };
  std::vector<Leg> legs;
  Vec2 from = dog->Position();
  float began = -1;
  bool wasOn = false;
  Force(dash);
  float start = Engine::Time::time();
  // Legs are found by watching the area switch on and off between frames: on stores the start
  // position and time, off closes the leg. The check for the end of the action comes last, so a
  // leg that closes on that same frame is still recorded.
  ASSERT_TRUE(Until(
      [&] {
        bool on = dash->area->enabled() && dash->area->gameObject()->activeInHierarchy();
        if (on && !wasOn) {
          from = dog->Position();
          began = Engine::Time::time();
        }
        if (!on && wasOn && began >= 0) legs.push_back({from, dog->Position(), Engine::Time::time() - began});
        wasOn = on;
        return dog->action.Get() == nullptr;
      },
      200));
  // The whole attack, wind-up, rests and freeze included, lasts about as long as a triple slam.
  EXPECT_LT(Engine::Time::time() - start, 9) << "a dash reads as a dash";
  EXPECT_GT(Engine::Time::time() - start, 5);
  // The wind-up shows the area too; the dashes are the legs that moved.
  legs.erase(std::remove_if(legs.begin(), legs.end(), [](const Leg& l) { return Vec2::Distance(l.from, l.to) < 0.01f; }),
             legs.end());
  ASSERT_EQ(legs.size(), 8u);
  std::set<size_t> visited;
  size_t first = 0;
  for (size_t n = 0; n < legs.size(); ++n) {
    auto at = std::find_if(points.begin(), points.end(), [&](Vec2 p) { return Vec2::Distance(p, legs[n].to) < 1e-3f; });
    ASSERT_NE(at, points.end()) << "dash " << n << " ends on a point";
    size_t index = static_cast<size_t>(at - points.begin());
    if (n == 0) first = index;
    // The starting point is free, but the order is not: from point 2 the dashes go 5, 0, 3, 6, 1,
    // 4, 7. Since 3 and 8 share no factor, all eight points come up before one repeats.
    EXPECT_EQ(index, (first + 3 * n) % 8) << "dash " << n;
    visited.insert(index);
    float v = dash->veocity + dash->accelerate * static_cast<float>(n);
    // A speed value of 16 means one unit per second, so a leg of 6 units takes 6 s at 16 and 3 s
    // at 32. The value grows by `accelerate` with each dash.
    float expected = Vec2::Distance(legs[n].from, legs[n].to) * 16 / v;
    EXPECT_NEAR(legs[n].seconds, expected, 0.05f) << "dash " << n;
  }
  EXPECT_EQ(visited.size(), 8u) << "every point once";
  EXPECT_FALSE(dash->audioRun->enabled());
  EXPECT_FALSE(dash->area->gameObject()->activeSelf());
}

TEST_F(DashCounterTest, ADashHitsAHeroInItsWayAtMostOnce) {
  MakeDuel({-6, 0}, {0, 0});
  B::DashAttack* dash = dog->dashAttack.Get();
  dash->points = {{6, 0}, {-6, 0}};  // across the hero and back
  dash->count = 2;
  dash->waitReady = 0.1f;
  int hp = HeroHp();
  Force(dash);
  Until(
      [&] {
        // A hero that stays put and is never protected: only the dash's own rule stops a second hit.
        hero->incredible = 0;
        // Putting the hero back each frame undoes the push of the first hit, which could otherwise
        // carry it out of the second dash's path.
        hero->SetPosition({0, 0});
        return dog->action.Get() == nullptr;
      },
      30);
  EXPECT_EQ(HeroHp(), hp - 2) << "once on the way there, once on the way back";
}

TEST_F(DashCounterTest, ADashEndedFromOutsideFallsSilentAndPutsItsAreaAway) {
  MakeDuel({0, 3}, {0, -9});
  hero->incredible = 1e6f;
  B::DashAttack* dash = dog->dashAttack.Get();
  Force(dash);
  ASSERT_TRUE(Until([&] { return dash->audioRun->enabled(); }, 3));
  Seconds(0.3f);
  dog->ActionEnd(false);  // as the chain lock does
  dog->ChainLock(true);
  EXPECT_FALSE(dash->audioRun->enabled());
  EXPECT_FALSE(dash->area->gameObject()->activeSelf());
  Seconds(15);  // the dash under way runs to its point
  // Checked again after the wait, so that a leg still finishing cannot switch the sound or the
  // area back on unnoticed.
  EXPECT_FALSE(dash->audioRun->enabled());
  EXPECT_FALSE(dash->area->gameObject()->activeSelf());
}

TEST_F(DashCounterTest, TheStanceCatchesAStrikeWithoutDamageOrSoulsAndAnswersIt) {
  data->ExpertMode = true;
  // Gives the boss souls to lose, so that finding none dropped says something about the catch.
  data->bossSouls = 100;
  MakeDuel({0, 3}, {-2.5f, 3});
  B::CounterAttack* counter = dog->counterAttack.Get();
  ASSERT_NE(counter, nullptr);
  int hp = HeroHp();
  int bossHp = hud->bossHp->current;
  Force(counter);
  Seconds(0.5f);
  EXPECT_TRUE(dog->body->isCounter);
  EXPECT_TRUE(counter->area->gameObject()->activeSelf());
  TapWorld(dog->AttackPosition());
  ASSERT_TRUE(Until([&] { return counter->hasAttackBack; }, 2)) << "the hero's strike was caught";
  float caught = Engine::Time::time();
  EXPECT_EQ(hud->bossHp->current, bossHp) << "no damage";
  EXPECT_TRUE(Effects<Game::Soul>().empty()) << "no souls";
  EXPECT_EQ(dog->dropped, 0);
  // The stance flag is already down on the frame of the catch, while the area is only required to
  // be gone after the next frames.
  EXPECT_FALSE(dog->body->isCounter);
  Frames(2);
  EXPECT_FALSE(counter->area->gameObject()->activeSelf()) << "the stance ends at the next frame";
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(HeroHp(), hp - 1) << "the answer";
  EXPECT_FALSE(counter->back->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 3));
  EXPECT_NEAR(Engine::Time::time() - caught, 1.3f, 0.1f) << "1.3 s after the catch, not the rest";
}

TEST_F(DashCounterTest, UncaughtTheStanceLastsFourAndAHalfSecondsThenTheRest) {
  data->ExpertMode = true;
  MakeDuel({0, 3}, {-6, -3});
  B::CounterAttack* counter = dog->counterAttack.Get();
  // A short rest keeps the total easy to check: 4.5 s of stance plus 0.5 s of rest make the 5 s
  // expected below, both counted from the frame the area appears.
  counter->attackFreeze = 0.5f;
  Force(counter);
  ASSERT_TRUE(Until([&] { return counter->area->gameObject()->activeSelf(); }, 1));
  float start = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return !counter->area->gameObject()->activeSelf(); }, 6));
  EXPECT_NEAR(Engine::Time::time() - start, 4.5f, 0.06f);
  EXPECT_FALSE(counter->hasAttackBack);
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 2));
  EXPECT_NEAR(Engine::Time::time() - start, 5, 0.08f);
}

TEST_F(DashCounterTest, AChainLockedDogNeverCatchesAStrikeAndTheLockPutsTheStanceAway) {
  data->ExpertMode = true;
  MakeDuel({0, 3}, {-6, -3});
  B::CounterAttack* counter = dog->counterAttack.Get();
  Force(counter);
  Seconds(0.5f);
  Engine::BoxCollider2D* strike = StrikeAt({0, 4});
  Frames(1);
  // Locked while the stance runs: the strike lands.
  dog->hasChain = true;
  // Hit returns true when a strike lands and false when the stance catches it. The strike and the
  // stance are the same in both calls, so the chain flag alone decides the result.
  EXPECT_TRUE(dog->Hit(hero, strike));
  EXPECT_FALSE(counter->hasAttackBack);
  dog->hasChain = false;
  EXPECT_FALSE(dog->Hit(hero, strike)) << "unlocked, the stance catches it";
  // The chain lock ends the action: the stance's areas go with it.
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 3));
  Force(counter);
  Seconds(0.5f);
  ASSERT_TRUE(counter->area->gameObject()->activeSelf());
  dog->ActionEnd(false);
  dog->ChainLock(true);
  EXPECT_FALSE(counter->area->gameObject()->activeSelf());
  EXPECT_FALSE(counter->back->gameObject()->activeSelf());
  // With the stance put away and the boss locked, the same strike lands again.
  EXPECT_TRUE(dog->Hit(hero, strike));
}

}  // namespace
}  // namespace StageBTest
