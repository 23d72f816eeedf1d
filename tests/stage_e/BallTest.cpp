// The knight's distance attacks: the black balls of attack C (the battle's BlackBall, thrown whole
// or split) and the black hole of attack D.

#include <algorithm>
#include <cmath>
#include <vector>

#include "StageEFixture.h"
#include "battle/BlackBall.h"
#include "foundation/Extensions.h"
#include "foundation/SfxRap.h"
#include "stages/stage_e/AttackC.h"
#include "stages/stage_e/AttackD.h"

namespace StageETest {
namespace {

using Engine::Vec2;
using Game::BlackBall;
namespace E = Game::StageE;

// Every test follows one pattern: MakeDuel places the knight first and the hero second, Action
// fetches an attack, Run starts it, and the result is read from the knight's list `blacks`, its
// counters or the objects under the stage's effects.
class BallTest : public StageEFixture {
 protected:
  int Hp() const { return hud->heroHp->current; }
  bool Current(Game::EnemyAction* a) const { return knight->action.Get() == a; }

  /// Runs attack C to its end; returns the balls it left in play.
  std::vector<BlackBall*> Throw() {
    // cutChance and limit have to be set before this call, because it starts the attack and
    // returns only once the attack is no longer current or 10 s have gone by.
    E::AttackC* c = Action<E::AttackC>();
    Run(c);
    EXPECT_TRUE(Until([&] { return !Current(c); }, 10));
    return Effects<BlackBall>();
  }

  // The result lies between -180 and 180, so a direction at 225 degrees reads as -135.
  static float Degrees(Vec2 v) { return std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg; }
};

TEST_F(BallTest, AttackCIsRefusedWhileTwoBallsAreInPlayAndBallsThatAreGoneDoNotCount) {
  MakeDuel({0, 3}, {0, -6});
  E::AttackC* c = Action<E::AttackC>();
  c->CreateBall();
  c->CreateBall();
  EXPECT_EQ(knight->LiveBlacks(), 2);
  // Run already takes the attack through its gate: the refusal shows here without a frame in
  // between.
  Run(c);
  EXPECT_FALSE(Current(c)) << "ended at once";
  EXPECT_EQ(knight->actCount, 0) << "cancelled, not counted";
  EXPECT_EQ(Mode(), 0);

  // A revive clears the balls away without their end: they no longer hold the attack back.
  stage->Revive();
  Frames(1);
  EXPECT_EQ(knight->LiveBlacks(), 0);
  Run(c);
  Frames(2);
  EXPECT_TRUE(Current(c));
  // Mode 3 shows that the attack got past its gate; the refused run above left the mode at 0.
  EXPECT_EQ(Mode(), 3);
}

TEST_F(BallTest, ABallIsMadeBesideTheKnightOnItsSideAndLeavesTheCountAtItsEnd) {
  MakeDuel({0, 3}, {0, -6});
  E::AttackC* c = Action<E::AttackC>();
  for (bool right : {false, true}) {
    if (right) knight->FaceRight();
    else knight->FaceLeft();
    BlackBall* ball = c->CreateBall();
    ASSERT_NE(ball, nullptr);
    // The knight stands at (0, 3), so the ball appears 3.25 units to the side it faces and 2 units
    // above it.
    EXPECT_EQ(Vec2(ball->transform()->position()), Vec2(right ? 3.25f : -3.25f, 5));
    EXPECT_EQ(ball->direction, Vec2(right ? 1.f : -1.f, 0));
    EXPECT_EQ(ball->transform()->parent(), stage->effects.Get());
  }
  ASSERT_EQ(knight->blacks.size(), 2u);
  BlackBall* first = knight->blacks[0]->GetComponent<BlackBall>();
  // No attack is running to release this ball, so the test enables it and sends it off itself. Its
  // life of 0.1 s runs out within the 0.2 s that follow.
  first->SetEnabled(true);
  first->life = 0.1f;
  first->GoGoFly();
  Seconds(0.2f);
  EXPECT_EQ(knight->blacks.size(), 1u) << "its end took it off the list";
}

TEST_F(BallTest, AWholeThrowGrowsTheBallInAndSendsItAtTheHero) {
  MakeDuel({0, 3}, {0, -6});
  // A chance of 0 rules the split out and a chance of 1 forces it, which keeps the random choice
  // out of these tests.
  Action<E::AttackC>()->cutChance = 0;
  std::vector<BlackBall*> balls = Throw();
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_TRUE(balls[0]->goFly);
  EXPECT_TRUE(balls[0]->followHero);
  EXPECT_FLOAT_EQ(balls[0]->transform()->localScale().x, 1);
  EXPECT_EQ(knight->actCount, 1);
}

TEST_F(BallTest, ASplitFansSmallBallsOutAtFortyFiveDegreesThenTheyAllHomeIn) {
  MakeDuel({0, 3}, {-8, 3});
  E::AttackC* c = Action<E::AttackC>();
  c->cutChance = 1;
  Run(c);
  // The big ball enters the list first and the two small ones after it, which is why index 0 is
  // the big one below.
  ASSERT_TRUE(Until([&] { return knight->blacks.size() == 3; }, 5));
  std::vector<BlackBall*> small;
  BlackBall* big = knight->blacks[0]->GetComponent<BlackBall>();
  for (size_t i = 1; i < 3; ++i) small.push_back(knight->blacks[i]->GetComponent<BlackBall>());
  std::vector<float> angles;
  for (BlackBall* s : small) {
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 0.33f);
    angles.push_back(Degrees(s->direction));
  }
  // The knight faces the hero on its left (180 degrees): the two leave at 180 -/+ 45.
  EXPECT_NEAR(std::fabs(angles[0]), 135, 1e-3f);
  // 180 - 45 reads as 135 and 180 + 45 as -135. The sizes are therefore equal, and only the
  // negative product proves that the balls went to different sides.
  EXPECT_NEAR(std::fabs(angles[1]), 135, 1e-3f);
  EXPECT_LT(angles[0] * angles[1], 0) << "one on each side";

  ASSERT_TRUE(Until([&] { return big->goFly; }, 2));
  EXPECT_NEAR(big->transform()->localScale().x, 0.33f, 1e-4f);
  EXPECT_FLOAT_EQ(big->speedFly, 8 * 1.25f);
  for (BlackBall* s : small) {
    EXPECT_TRUE(s->goFly);
    EXPECT_TRUE(s->enabled()) << "small balls skip the grow-in";
    EXPECT_FLOAT_EQ(s->speedFly, big->speedFly);
    EXPECT_FALSE(s->followHero);
  }
  EXPECT_FALSE(big->followHero);
  Seconds(0.6f);
  EXPECT_TRUE(big->followHero);
  for (BlackBall* s : small) EXPECT_TRUE(s->followHero) << "homing 0.55 s after the throw";
}

TEST_F(BallTest, SplitDirectionsAlternateAroundTheFacing) {
  struct Case {
    int k, n;
    float degrees;
  };
  const Case cases[] = {{1, 2, -45}, {2, 2, 45}, {1, 4, -22.5f}, {2, 4, 22.5f}, {3, 4, -22.5f}, {4, 4, 22.5f}};
  for (const Case& c : cases) {
    // The angles in the table are 90 / n, negative for odd k and positive for even k: 90 / 4 =
    // 22.5, so the third of four leaves at -22.5 like the first.
    Vec2 d = E::AttackC::SplitDirection({1, 0}, c.k, c.n);
    EXPECT_NEAR(Degrees(d), c.degrees, 1e-3f) << c.k << " of " << c.n;
    EXPECT_NEAR(d.Magnitude(), 1, 1e-5f);
  }
}

TEST_F(BallTest, ExpertSplitsGrowByTwoEveryTime) {
  data->ExpertMode = true;
  MakeDuel({0, 3}, {-8, 3});
  Shield();
  E::AttackC* c = Action<E::AttackC>();
  c->cutChance = 1;
  // Two balls in play are enough to refuse the attack by default. The limit is raised so that
  // balls from one throw do not block the next.
  c->limit = 1000;
  for (int expected : {4, 6, 8}) {
    // Old balls may leave the list during a throw, so a difference in size would undercount. Only
    // handles that were not in this copy count as made: 5, 7 and 9.
    std::vector<Engine::Handle<Engine::GameObject>> before = knight->blacks;
    Throw();
    size_t made = 0;
    for (const auto& b : knight->blacks)
      made += std::none_of(before.begin(), before.end(), [&](const auto& o) { return o.SameTarget(b); });
    EXPECT_EQ(made, static_cast<size_t>(expected) + 1) << "the big ball and " << expected;
    EXPECT_EQ(c->cutSub, expected);
  }
}

TEST_F(BallTest, AttackDWaitsUntilFourActionsHaveEnded) {
  MakeDuel({0, 0}, {0, -6});
  E::AttackD* d = Action<E::AttackD>();
  for (int done = 0; done <= 4; ++done) {
    SCOPED_TRACE(done);
    knight->actCount = done;
    Run(d);
    Frames(1);
    EXPECT_EQ(Current(d), done > 3);
    // This also holds for the run that is let in at 4, since an attack is counted at its end and
    // this one is still running.
    EXPECT_EQ(knight->actCount, done) << "a refusal is not counted";
  }
}

TEST_F(BallTest, TheHolePullsTheHeroInOnlyBeyondThreeQuartersOfAUnit) {
  struct Case {
    bool crazy;
    float from;
    float speed;  // units per second toward the knight
  };
  const Case cases[] = {{false, 6, 3}, {true, 6, 5}, {false, 0.6f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crazy " << c.crazy << " from " << c.from);
    MakeDuel({0, 0}, {-c.from, 0});
    if (c.crazy) Enrage();
    Shield();
    knight->actCount = 4;
    E::AttackD* d = Action<E::AttackD>();
    Run(d);
    ASSERT_TRUE(Until([&] { return d->hasAttract; }, 2));
    // The hero is put back at its start because the pull may already have moved it while the hole
    // was opening.
    hero->SetPosition({-c.from, 0});
    Frames(1);
    float x0 = hero->Position().x;
    Seconds(0.5f);
    // The hero stands left of the knight, so the pull raises x: 3 * 0.5 = 1.5 units when calm and
    // 2.5 when enraged. From 6 units away both stay well outside the 0.75 limit.
    EXPECT_NEAR(hero->Position().x - x0, c.speed * 0.5f, 0.06f);
    EXPECT_NEAR(hero->Position().y, 0, 1e-4f);
    // The knight has to go before the next case makes its own duel.
    Engine::Destroy(knight->gameObject());
    Frames(1);
  }
}

TEST_F(BallTest, AHeroAtTheHolesVeryCentreIsNotPulledAnywhere) {
  MakeDuel({0, 0}, {0, 0});
  Shield();
  knight->actCount = 4;
  E::AttackD* d = Action<E::AttackD>();
  Run(d);
  ASSERT_TRUE(Until([&] { return d->hasAttract; }, 2));
  hero->SetPosition({0, 0});
  Seconds(0.5f);
  // Hero and hole share one point, so the pull has no direction. Normalising a zero vector by
  // dividing would give NaN, which this check reports before the position is compared.
  EXPECT_TRUE(Finite(hero->Position()));
  EXPECT_EQ(hero->Position(), Vec2(0, 0));
}

TEST_F(BallTest, TheHoleHurtsOnContactAndClosesTheFrameAfterTheHeroDies) {
  data->currentHp = 2;
  MakeDuel({0, 0}, {-3, 0});
  // The hero's untouchable time after a hit is kept short so that a second touch can hurt while
  // the hole is still open.
  data->incredible = 0.2f;
  knight->actCount = 4;
  E::AttackD* d = Action<E::AttackD>();
  Run(d);
  ASSERT_TRUE(Until([&] { return d->hasAttract; }, 2));
  float opened = Engine::Time::time();
  // Pulled in, it is hurt and pushed back out.
  ASSERT_TRUE(Until([&] { return Hp() == 1; }, 3));
  // The distance at the moment of the hit; six frames later it must be larger, so the push has to
  // outdo the pull.
  float touched = Vec2::Distance(hero->Position(), knight->Position());
  Frames(6);
  EXPECT_GT(Vec2::Distance(hero->Position(), knight->Position()), touched) << "knocked back away from the hole";
  // The second touch kills: the hole closes at once instead of after its 5 s.
  ASSERT_TRUE(Until([&] { return Hp() == 0; }, 4));
  Frames(1);
  EXPECT_FALSE(d->audioHole->enabled()) << "the hole's wait is over by the next frame";
  // Being well under the full duration proves that the death closed the hole and not its timer.
  EXPECT_LT(Engine::Time::time() - opened, d->duration - 0.2f);
  // Closing takes a while: the sound is off by the next frame, but the pull and the hurt box may
  // take up to a second more.
  ASSERT_TRUE(Until([&] { return !d->hasAttract; }, 1));
  EXPECT_FALSE(d->box->gameObject()->activeSelf());
}

}  // namespace
}  // namespace StageETest
