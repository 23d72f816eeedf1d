// The bomb actions and the black ball: the near explosion's figures and chances, the wide
// explosion's salvos and rain, bombs, and the homing ball's flight and end.

#include <algorithm>
#include <cmath>
#include <memory>

#include "StageAFixture.h"
#include "battle/BlackBall.h"
#include "stages/stage_a/Bomb.h"
#include "stages/stage_a/NearExplosion.h"
#include "stages/stage_a/WideExplosion.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;

// Sets up one boss and one hero per test, forces a single explosion action on the boss, then steps
// game time and reads the results from the bombs under the stage's effects, the hero's hit points
// and the log. Bombs are built by the actions themselves, so a test that wants a clean count has
// to destroy the earlier ones first. The black ball tests use no boss action: Throw builds,
// readies and releases a ball, and the test then watches its flight, hits and end event.
class BombTest : public StageAFixture {};

TEST_F(BombTest, TheNearExplosionPicksItsFiguresWithItsChances) {
  MakeFight({0, 0}, {0, -6});
  A::NearExplosion* near = boss->nearExplosion.Get();
  // The draws at the edges of the choice.
  struct Case {
    bool crazy;
    float first, second;
    bool cross, corners;
  };
  // The first draw decides whether both figures come, below 0.1 normally and below 0.3 when
  // enraged; the limit itself already means one figure. The second draw then picks the cross below
  // 0.5 and the corners from 0.5 up, so 0.49 gives the cross and 0.5 the corners. When both come,
  // the second draw has no say.
  const Case cases[] = {{false, 0.09f, 0.9f, true, true}, {false, 0.1f, 0.49f, true, false},
                        {false, 0.1f, 0.5f, false, true}, {true, 0.29f, 0.9f, true, true},
                        {true, 0.3f, 0.2f, true, false},  {true, 0.3f, 0.7f, false, true}};
  for (const Case& c : cases) {
    boss->crazy = c.crazy;
    A::NearExplosion::Figures f = near->Choose(c.first, c.second);
    EXPECT_EQ(f.cross, c.cross) << c.crazy << " " << c.first << " " << c.second;
    EXPECT_EQ(f.corners, c.corners) << c.crazy << " " << c.first << " " << c.second;
  }
  // The shares the draws give: both 10 %, cross 45 %, corners 45 %; enraged 30, 35, 35.
  struct Shares {
    bool crazy;
    float both, cross;
  };
  // One figure alone gets half of what "both" leaves: (1 - 0.1) / 2 = 0.45, and (1 - 0.3) / 2 =
  // 0.35 when enraged. The corners are therefore checked against the cross's share.
  for (Shares s : {Shares{false, 0.1f, 0.45f}, Shares{true, 0.3f, 0.35f}}) {
    boss->crazy = s.crazy;
    // With 20000 draws the standard deviation of a share near 0.45 is about 0.0035, so the
    // tolerance of 0.015 is more than four of them and a chance failure is very rare.
    const int n = 20000;
    int both = 0, cross = 0, corners = 0;
    for (int i = 0; i < n; ++i) {
      A::NearExplosion::Figures f = near->Draw();
      if (f.cross && f.corners) ++both;
      else if (f.cross) ++cross;
      else if (f.corners) ++corners;
    }
    EXPECT_NEAR(both / float(n), s.both, 0.015f) << s.crazy;
    EXPECT_NEAR(cross / float(n), s.cross, 0.015f) << s.crazy;
    EXPECT_NEAR(corners / float(n), s.cross, 0.015f) << s.crazy;
  }
}

TEST_F(BombTest, TheNearExplosionRingsTheBossWithBombsThatBlastAfterTheirCountdown) {
  MakeFight({1, 2}, {1, 0.3f});
  A::NearExplosion* near = boss->nearExplosion.Get();
  // Choose compares its first draw with this chance, so 1 makes the result certain: four bombs of
  // the cross and four of the corners, the eight counted below.
  near->normalAB = 1;  // both figures
  int hp = hud->heroHp->current;
  Force(near);
  EXPECT_TRUE(boss->body->animator->GetBool("AhWoo"));
  ASSERT_TRUE(Until([&] { return !Effects<A::Bomb>().empty(); }, 1));
  float set = Engine::Time::time();
  std::vector<A::Bomb*> bombs = Effects<A::Bomb>();
  ASSERT_EQ(bombs.size(), 8u);
  // The bombs are matched to the offsets by position, not by index, so the order in which the
  // action creates them is free to change.
  for (size_t i = 0; i < 8; ++i) {
    Vec2 want = Vec2{1, 2} + near->place[i];
    bool found = std::any_of(bombs.begin(), bombs.end(), [&](A::Bomb* b) {
      return Vec2::Distance(b->transform()->position(), want) < 1e-3f;
    });
    EXPECT_TRUE(found) << "offset " << i;
  }
  EXPECT_FLOAT_EQ(bombs[0]->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(bombs[0]->countdown, 2.5f);

  // The hero stands on the cross's bottom bomb: its blast hurts once the countdown has run.
  float hurtAt = -1, endAt = -1;
  // Both moments are latched the first time they are seen, because the blast and the action's end
  // may come in either order and the hit points alone would not tell when they fell.
  ASSERT_TRUE(Until(
      [&] {
        if (hurtAt < 0 && hud->heroHp->current < hp) hurtAt = Engine::Time::time();
        if (endAt < 0 && boss->action.Get() == nullptr) endAt = Engine::Time::time();
        return hurtAt >= 0 && endAt >= 0;
      },
      5));
  EXPECT_GE(hurtAt - set, 2.5f) << "a blast hurt the hero after the countdown";
  EXPECT_NEAR(endAt - set, 2.5f + near->attackFreeze, 0.05f) << "the action waits out the countdown and its rest";
  ASSERT_TRUE(Until([&] { return Effects<A::Bomb>().empty(); }, 2)) << "the blasts removed the bombs";
  EXPECT_FALSE(boss->body->animator->GetBool("AhWoo"));
  EXPECT_FLOAT_EQ(boss->body->redEye, 1.4f);
}

TEST_F(BombTest, TheWideExplosionDropsFiveSalvosOnTheHeroAndFollowsATeleport) {
  MakeFight({0, 4}, {-3, -4});
  A::WideExplosion* wide = boss->wideExplosion.Get();
  Force(wide);
  EXPECT_TRUE(Logged("A.WideExplosion.RunModeB"));
  EXPECT_FALSE(Logged("A.WideExplosion.RunModeC"));
  std::vector<A::Bomb*> first = Effects<A::Bomb>();
  ASSERT_EQ(first.size(), 5u);
  for (A::Bomb* b : first) EXPECT_LE(Vec2::Distance(b->transform()->position(), {-3, -4}), 1.001f);

  // The hero is somewhere else a moment later: the next salvo follows at once.
  Seconds(0.05f);
  hero->SetPosition({4, -4});
  // The first salvo's five bombs are still counting down, so ten bombs in all means that the
  // second salvo has fallen.
  ASSERT_TRUE(Until([&] { return Effects<A::Bomb>().size() >= 10; }, 0.25f)) << "no wait for the full gap";
  // The two spots are 7 units apart and a bomb lands at most 1 from its target, so a bomb of the
  // first salvo is at least 6 away here and cannot be counted by mistake.
  int near = 0;
  for (A::Bomb* b : Effects<A::Bomb>())
    if (Vec2::Distance(b->transform()->position(), {4, -4}) <= 1.001f) ++near;
  EXPECT_EQ(near, 5);
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 5));
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(BombTest, AChainedBossDropsNoBombsButItsSalvosStillRunOut) {
  MakeFight({0, 4}, {-3, -4});
  Force(boss->wideExplosion.Get());
  ASSERT_EQ(Effects<A::Bomb>().size(), 5u) << "the first salvo";
  // The first salvo fell before the chain lock. It is cleared away, and a frame passes, so that
  // any bomb counted from here on was dropped by a chained boss.
  for (A::Bomb* b : Effects<A::Bomb>()) Engine::Destroy(b->gameObject());
  boss->ChainLock(true);
  Frames(1);
  size_t dropped = 0;
  ASSERT_TRUE(Until(
      [&] {
        // Keeps the highest count of any frame, since a look at the end alone would miss bombs
        // that had come and gone. The action must still run to its own end and count as one act.
        dropped = std::max(dropped, Effects<A::Bomb>().size());
        return boss->action.Get() == nullptr;
      },
      5));
  EXPECT_EQ(dropped, 0u);
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(BombTest, InExpertModeTheWideExplosionSometimesRainsBombsForThreeSeconds) {
  MakeFight({0, 4}, {-3, -4});
  data->ExpertMode = true;
  A::WideExplosion* wide = boss->wideExplosion.Get();
  // About a third of the actions are rains; the others are salvos.
  bool rain = false;
  // At one rain in three, 30 salvos in a row have a chance of (2/3)^30, about 5 in a million. The
  // log is cleared before each try so that it tells of this action only, and a salvo is cut short
  // and its bombs removed before the next.
  for (int tries = 0; tries < 30 && !rain; ++tries) {
    logs.clear();
    Force(wide);
    rain = Logged("A.WideExplosion.RunModeC");
    if (rain) break;
    EXPECT_TRUE(Logged("A.WideExplosion.RunModeB"));
    boss->ActionEnd(false);
    for (A::Bomb* b : Effects<A::Bomb>()) Engine::Destroy(b->gameObject());
    Frames(1);
  }
  ASSERT_TRUE(rain) << "no rain in 30 actions";

  // A full rain: the howl, bombs now and then for 3 s, then the rest.
  float start = Engine::Time::time();
  EXPECT_TRUE(boss->body->animator->GetBool("AhWoo"));
  Seconds(1.5f);
  EXPECT_FALSE(Effects<A::Bomb>().empty()) << "the rain falls";
  ASSERT_TRUE(Until([&] { return !boss->body->animator->GetBool("AhWoo"); }, 3));
  EXPECT_NEAR(Engine::Time::time() - start, 3, 0.15f);
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 2));
}

TEST_F(BombTest, ABombThatNeverAppearsNeverBlasts) {
  MakeFight({0, 4}, {-3, -4});
  A::Bomb* bomb = boss->nearExplosion->SetBomb({3, 3});
  ASSERT_NE(bomb, nullptr);
  // The countdown starts only when the appear animation reports its end. Waiting 4 s outlasts the
  // 2.5 s countdown, so a bomb that counted from its creation would have blasted by then.
  bomb->animator->SetEnabled(false);  // its appear animation never reports
  Seconds(4);
  EXPECT_FALSE(bomb->hasBoom);
  EXPECT_FLOAT_EQ(bomb->countdown, 2.5f);
}

/// A black ball as its thrower makes it: copied, grown in, aimed and let go.
class BlackBallTest : public StageAFixture {
 protected:
  // Ready must run out before the ball is released: it grows the ball to full size and enables it.
  // The direction is set after that and before GoGoFly. A zero direction gives a ball that stays
  // where it is.
  Game::BlackBall* Throw(Vec2 at, Vec2 direction) {
    Engine::GameObject* holder = Content::BattleParts::Template("Ball Templates");
    Engine::GameObject* copy = Engine::Instantiate(Content::StageA::BuildBlackBall(holder->transform()), stage->effects.Get());
    copy->transform()->SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    Game::BlackBall* ball = copy->GetComponent<Game::BlackBall>();
    Engine::RoutineHandle ready = hub->StartCoroutine(ball->Ready());
    Until([&] { return !ready.IsRunning(); }, 2);
    ball->direction = direction;
    ball->GoGoFly();
    return ball;
  }
};

TEST_F(BlackBallTest, GrowsInThenHomesOnTheHeroAndHurtsWithoutStopping) {
  MakeFight({0, 6}, {4, -4});
  // The ball sets off straight up while the hero is to the lower right, so it can only hit by
  // turning round.
  Engine::Handle<Game::BlackBall> ball = Throw({-4, 0}, {0, 1});
  EXPECT_TRUE(ball->enabled()) << "Ready enables it";
  EXPECT_NEAR(ball->transform()->localScale().x, 1, 1e-4f);
  int hits = 0;
  ball->hit.AddListener([&] { ++hits; });
  int hp = hud->heroHp->current;
  ASSERT_TRUE(Until([&] { return hits > 0; }, 6)) << "it turned round and found the hero";
  EXPECT_EQ(hud->heroHp->current, hp - 1);
  Vec2 at = ball->transform()->position();
  Seconds(0.3f);  // past the hit-stop
  EXPECT_GT(Vec2::Distance(ball->transform()->position(), at), 0.1f) << "a hit does not stop it";
}

TEST_F(BlackBallTest, AZeroDirectionStaysAndAStraightBallKeepsItsLine) {
  MakeFight({0, 6}, {4, -4});
  Game::BlackBall* still = Throw({-4, 0}, {0, 0});
  Game::BlackBall* straight = Throw({-4, 2}, {1, 0});
  // Without homing the ball covers speedFly units in the one second, along x alone. The other ball
  // keeps its homing setting, and its zero direction still holds it in place.
  straight->followHero = false;
  Seconds(1);
  EXPECT_NEAR(Vec2::Distance(still->transform()->position(), {-4, 0}), 0, 1e-4f);
  EXPECT_NEAR(straight->transform()->position().y, 2, 1e-4f);
  EXPECT_NEAR(straight->transform()->position().x, -4 + straight->speedFly, 0.2f);
}

TEST_F(BlackBallTest, RaisesItsEndOnce8sAfterItSetsOffThenShrinksAway) {
  MakeFight({0, 6}, {4, -4});
  // Parked more than 12 units from the hero, the ball meets nothing, so only its age can end it.
  // The handle turns false once the ball is destroyed, which is how the test sees the end of the
  // 0.3 s shrink.
  Engine::Handle<Game::BlackBall> ball = Throw({-8, -8}, {0, 0});
  float off = Engine::Time::time();
  int ends = 0;
  float endAt = 0;
  ball->end.AddListener([&] {
    ++ends;
    endAt = Engine::Time::time();
  });
  ASSERT_TRUE(Until([&] { return !ball; }, 10));
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(endAt - off, 8, 0.05f);
  EXPECT_NEAR(Engine::Time::time() - endAt, 0.3f, 0.05f);
}

}  // namespace
}  // namespace StageATest
