// The ball throws: the giant ball and its flights when the hero bats it, and the volleys of small
// balls that roll off the floor.

#include <cmath>
#include <set>
#include <vector>

#include "StageCFixture.h"
#include "battle/ui/HeroHp.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_c/AttackF.h"
#include "stages/stage_c/BigBall.h"
#include "stages/stage_c/CatDown.h"
#include "stages/stage_c/RollBall.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

// Drives the cat's ball throws from two ends: by forcing AttackF with chanceBig at 1 or 0, and by
// setting down a giant ball directly and batting it. The batting tests share one path: LandedBall
// drops a copy and leaves the hero at (-5, -5), the test then places the hero, and StrikeAt sends
// a strike through hub->onHeroAttack. The hero has to be placed before StrikeAt, because the ball
// flies off along the line from the hero through the ball. Outcomes are read from the hit points,
// the cat's state and the logged strikes.
class BallTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, 2});
    floor->next = 1;
  }

  /// A landed giant ball at `at`, listening to the hero's strikes.
  C::BigBall* LandedBall(Vec2 at) {
    hero->SetPosition({-5, -5});  // clear of the landing
    Engine::GameObject* copy = Engine::Instantiate(cat->store->Item("Ball"), room->effects.Get());
    // Half a unit above the landing point keeps the drop well inside the one second allowed for
    // onLand below.
    copy->transform()->SetPosition({at.x, at.y + 0.5f, 0});
    copy->transform()->SetLocalScale({2.3f, 2.3f, 2.3f});
    copy->SetActive(true);
    auto* ball = copy->GetComponent<C::BigBall>();
    ball->SetEnabled(true);
    ball->Fall(at);
    Until([&] { return ball->onLand; }, 1);
    return ball;
  }

  /// A strike of the hero that missed the cat and overlaps `ball`.
  void StrikeAt(C::BigBall* ball) {
    Engine::GameObject* go = Engine::GameObject::Create("Strike");
    auto* strike = go->AddComponent<Engine::BoxCollider2D>();
    strike->SetIsTrigger(true);
    // The strike box is centred on the ball's collider bounds rather than its transform, so the
    // two overlap wherever the box sits on the scaled ball.
    Engine::Vec3 p = ball->box->bounds().center;
    go->transform()->SetPosition(p);
    strike->SetSize({0.5f, 0.5f});
    hero->attackCollider = strike;
    hub->onHeroAttack.Invoke();
    // The hero's reference is cleared before the strike object goes, so no later invoke of
    // onHeroAttack finds this collider.
    hero->attackCollider.Reset();
    Engine::Destroy(go);
  }

  /// The index of the lane within 0.3 of `x`, -1 for none.
  static int Lane(float x) {
    // Neighbouring lanes are at least 1.5 apart, so with a tolerance of 0.3 at most one can match:
    // 1.3 gives index 3, while 0.7 gives -1.
    const float lanes[] = {-3.5f, -1.5f, 0, 1.5f, 3.5f};
    for (int i = 0; i < 5; ++i)
      if (std::fabs(x - lanes[i]) <= 0.3f) return i;
    return -1;
  }

  int Strikes() const {
    // rfind with position 0 tests for a prefix, so a line that merely contains the text further on
    // is not counted.
    return static_cast<int>(std::count_if(logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("Attack, Step:", 0) == 0; }));
  }
};

TEST_F(BallTest, TheGiantBallFallsFromTheSkyWhereTheHeroStoodAndHitsOnlyAHeroStillThere) {
  auto* attack = cat->GetComponent<C::AttackF>();
  attack->chanceBig = 1;
  for (bool stays : {true, false}) {
    // Protection is cleared on each pass; left over from the hit of the first pass, it could hide
    // a wrong hit in the second.
    hero->incredible = 0;
    hero->SetPosition({2, 1});
    int hp = hud->heroHp->current;
    Force(attack);
    Seconds(1.5f + 0.4f + 0.05f);
    std::vector<C::BigBall*> balls = Effects<C::BigBall>();
    ASSERT_EQ(balls.size(), 1u);
    C::BigBall* ball = balls.front();
    Engine::Vec3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_GT(p.y, 15) << "from the sky";
    EXPECT_NEAR(ball->transform()->localScale().x, 2.3f, 1e-4f);
    // The ball has already picked its spot by now, so moving the hero changes who is hit but not
    // the landing point, which stays (2, 1) in both passes.
    if (!stays) hero->SetPosition({-4, -4});
    ASSERT_TRUE(Until([&] { return ball->onLand; }, 2));
    EXPECT_EQ(Vec2(ball->transform()->position()), Vec2(2, 1));
    EXPECT_EQ(hp - hud->heroHp->current, stays ? 1 : 0);
    Until([&] { return !cat->action; }, 3);
    // The ball outlives the attack that threw it. Unless it is removed here, the second pass would
    // find two balls and fail its count.
    Engine::DestroyImmediate(ball->gameObject());
    Seconds(1.2f);
  }
}

TEST_F(BallTest, ABallBattedIntoTheHeadFliesThereDealsAStrikeAndStunsTheCatShy) {
  C::BigBall* ball = LandedBall({0, 5});
  Engine::Handle<C::BigBall> handle(ball);
  // Hero at (0, 3) and ball at (0, 5) make the line point straight up, through the cat's head.
  hero->SetPosition({0, 3});
  int hp = hud->bossHp->current;
  StrikeAt(ball);
  EXPECT_EQ(hub->onHeroAttack.Count(), 0) << "one strike, then it stops listening";
  // The two waits bracket the moment of impact: no damage at 0.6 s, damage by 0.75 s.
  Seconds(0.6f);
  EXPECT_EQ(hud->bossHp->current, hp);
  Seconds(0.15f);
  EXPECT_LT(hud->bossHp->current, hp);
  EXPECT_EQ(Strikes(), 1);
  EXPECT_TRUE(cat->isDown);
  EXPECT_EQ(cat->insert.Get(), cat->GetComponent<C::CatDown>());
  EXPECT_TRUE(cat->GetComponent<C::CatDown>()->withShy);
  EXPECT_TRUE(cat->catShy->activeSelf());
  EXPECT_FALSE(cat->frontHead->gameObject()->activeSelf());
  Seconds(0.4f);
  EXPECT_FALSE(handle) << "bounced off and gone";
}

TEST_F(BallTest, TwoHeadCollidersOnTheLineStillMakeOneFlight) {
  Engine::GameObject* second = Engine::Instantiate(cat->frontHead->gameObject(), cat->frontHead->transform()->parent());
  // The side head is now a copy of the front head in the same place, so the ball's line crosses
  // two head colliders. A flight started for each would log two strikes.
  cat->sideHead = second->GetComponent<Engine::Collider2D>();
  C::BigBall* ball = LandedBall({0, 5});
  hero->SetPosition({0, 3});
  StrikeAt(ball);
  Seconds(1.2f);
  EXPECT_EQ(Strikes(), 1);
}

TEST_F(BallTest, ABallBattedAwayFromTheHeadFlies20UnitsOnAndFades) {
  C::BigBall* ball = LandedBall({0, 2});
  Engine::Handle<C::BigBall> handle(ball);
  // The hero stands level with the ball on its left, so it flies right along y = 2: from x = 0 to
  // x = 20 within 0.72 s, clear of the head.
  hero->SetPosition({-3, 2});
  int hp = hud->bossHp->current;
  StrikeAt(ball);
  Seconds(0.72f);
  Engine::Vec3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 20, 0.1f);
  EXPECT_NEAR(p.y, 2, 0.1f);
  EXPECT_EQ(hud->bossHp->current, hp);
  EXPECT_FALSE(cat->isDown);
  Seconds(0.4f);
  EXPECT_FALSE(handle);
}

TEST_F(BallTest, AHeadHitAfterTheBattleIsDecidedDealsNothing) {
  C::BigBall* ball = LandedBall({0, 5});
  hero->SetPosition({0, 3});
  StrikeAt(ball);
  // The ball is still on its way at 0.3 s. The 0.6 s waited after the death bring the total to 0.9
  // s, past the 0.75 s by which a live cat would have been struck.
  Seconds(0.3f);
  hud->bossHp->current = 1;
  cat->Damage(1);  // the death blow lands while the ball is in the air
  ASSERT_TRUE(cat->isDead);
  int strikes = Strikes();
  Seconds(0.6f);
  EXPECT_EQ(Strikes(), strikes);
  EXPECT_FALSE(cat->isDown);
}

TEST_F(BallTest, AGiantBallClearedByARevivePassesNoStrikeOn) {
  LandedBall({0, 5});
  // One listener is the landed ball itself; the count proves it was subscribed, so that the zero
  // after the revive means something.
  EXPECT_EQ(hub->onHeroAttack.Count(), 1);
  room->Revive();
  Frames(1);
  EXPECT_EQ(hub->onHeroAttack.Count(), 0);
  hub->onHeroAttack.Invoke();  // a later miss must reach nothing
}

TEST_F(BallTest, ThreeVolleysOfThreeBallsFromDifferentLanesWhileTheCatCannotBeHit) {
  auto* attack = cat->GetComponent<C::AttackF>();
  attack->chanceBig = 0;
  hero->SetPosition({0, -8});
  Force(attack);
  Seconds(0.25f);
  EXPECT_TRUE(cat->isHide);
  std::vector<std::set<int>> volleys;
  std::set<const C::RollBall*> seen;
  Until(
      [&] {
        std::vector<int> fresh;
        // A ball counts as fresh the first time it is met, and the fresh balls of one pass form
        // one volley. Their lanes go into a set, where two balls in the same lane would collapse
        // into one, so a size of 3 proves three different lanes.
        for (C::RollBall* b : Effects<C::RollBall>())
          if (seen.insert(b).second) fresh.push_back(Lane(b->transform()->position().x));
        if (!fresh.empty()) volleys.emplace_back(fresh.begin(), fresh.end());
        if (cat->action && seen.size() < 9) {
          EXPECT_FALSE(cat->CouldAttack()) << "not a target while it throws";
        }
        // Both conditions are needed: the cat must have come back out and all nine balls must have
        // been seen, so the wait does not end between volleys.
        return !cat->isHide && seen.size() == 9;
      },
      6);
  ASSERT_EQ(seen.size(), 9u);
  ASSERT_EQ(volleys.size(), 3u);
  for (const std::set<int>& v : volleys) {
    EXPECT_EQ(v.size(), 3u) << "three different lanes";
    EXPECT_EQ(v.count(-1), 0u) << "every ball starts in a lane";
  }
  // They roll down the arena and fall off its edge.
  ASSERT_TRUE(Until([&] { return Effects<C::RollBall>().empty(); }, 20));
}

}  // namespace
}  // namespace StageCTest
