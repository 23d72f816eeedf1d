// The boss's repositioning jump, its claw and its dash, with the dash's ends: at a wall, at the
// end of its run, and late after its action was already ended; and their hits on a hero who
// stands on the boss's own spot.

#include <cmath>

#include "StageAFixture.h"
#include "battle/KnockBack.h"
#include "battle/StageCamera.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"
#include "stages/stage_a/JumpAway.h"
#include "stages/stage_a/NearExplosion.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;

class MeleeActionsTest : public StageAFixture {};

TEST_F(MeleeActionsTest, JumpAwayPicksItsVectorByTheQuadrantsOfBossAndHero) {
  const float d = std::sqrt(0.5f);
  struct Case {
    Vec2 boss, hero, v;
  };
  const Case cases[] = {
      // Same quadrant: away from the hero when that points inward, else a fixed inward vector.
      {{-2, 2}, {-4, 4}, {d, -d}},   {{-4, 2}, {-2, 4}, {0, -1}},   {{-4, 4}, {-2, 2}, {1, -1}},
      {{-2, 4}, {-4, 2}, {1, 0}},    {{2, 2}, {4, 4}, {-d, -d}},    {{2, 4}, {4, 2}, {-1, 0}},
      {{4, 2}, {2, 4}, {0, -1}},     {{4, 4}, {2, 2}, {-1, -1}},    {{-2, -2}, {-4, -4}, {d, d}},
      {{-2, -4}, {-4, -2}, {1, 0}},  {{-4, -4}, {-2, -2}, {1, 1}},  {{-4, -2}, {-2, -4}, {0, 1}},
      {{2, -2}, {4, -4}, {-d, d}},   {{2, -4}, {4, -2}, {-1, 0}},   {{4, -4}, {2, -2}, {-1, 1}},
      {{4, -2}, {2, -4}, {0, 1}},
      // Diagonally opposite quadrants: straight away.
      {{-3, 3}, {3, -3}, {-d, d}},   {{3, -1}, {-3, 1}, {0.94868f, -0.31623f}},
  };
  for (const Case& c : cases) {
    Vec2 v = A::JumpAway::JumpVector(c.boss, c.hero);
    EXPECT_NEAR(v.x, c.v.x, 1e-4f) << c.boss.x << "," << c.boss.y << " from " << c.hero.x << "," << c.hero.y;
    EXPECT_NEAR(v.y, c.v.y, 1e-4f) << c.boss.x << "," << c.boss.y << " from " << c.hero.x << "," << c.hero.y;
  }
  // Neighbours: into the quadrant opposite the hero, turned by up to 45 degrees.
  const Case neighbours[] = {{{3, 3}, {-3, 3}, {0, -1}}, {{-3, -3}, {-3, 3}, {1, 0}},  {{-3, 3}, {3, 3}, {0, -1}},
                             {{3, -3}, {3, 3}, {-1, 0}}, {{-3, 3}, {-3, -3}, {1, 0}}, {{3, -3}, {-3, -3}, {0, 1}},
                             {{3, 3}, {3, -3}, {-1, 0}}, {{-3, -3}, {3, -3}, {0, 1}}};
  for (const Case& c : neighbours)
    for (int i = 0; i < 20; ++i) {
      Vec2 v = A::JumpAway::JumpVector(c.boss, c.hero);
      EXPECT_NEAR(v.Magnitude(), 1, 1e-4f);
      EXPECT_LE(Vec2::Angle(v, c.v), 45.01f) << c.boss.x << "," << c.boss.y;
    }
}

TEST_F(MeleeActionsTest, JumpAwayFromAHeroBelowRightTakesTwoHopsTowardTheCentre) {
  MakeFight({-5, 6}, {-3, 4});
  A::JumpAway* jump = boss->jumpAway.Get();
  Force(jump);
  ASSERT_EQ(boss->action.Get(), jump);
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 6));
  Vec2 expected = Vec2{-5, 6} + Vec2{1, -1} * 5;
  EXPECT_LE(Vec2::Distance(boss->Position(), expected), 0.1f);
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(MeleeActionsTest, ClawAndDashAreOfferedOnlyWithinTheirDistances) {
  MakeFight({0, 0}, {0, -5});
  struct Case {
    float distance;
    bool claw, dash;
  };
  const Case cases[] = {{2, true, false}, {3, true, false}, {3.1f, true, true}, {7.9f, true, true}, {8, false, true}, {9, false, true}};
  for (const Case& c : cases) {
    hero->SetPosition({c.distance, 0});
    EXPECT_EQ(boss->clawAttack->Check(), c.claw) << c.distance;
    EXPECT_EQ(boss->dashAttack->Check(), c.dash) << c.distance;
  }
}

TEST_F(MeleeActionsTest, TheClawLeapsOntoANearbyHeroAndHurtsIt) {
  MakeFight({0, 1}, {-1, -0.5f});
  int hp = hud->heroHp->current;
  A::ClawAttack* claw = boss->clawAttack.Get();
  Force(claw);
  ASSERT_TRUE(Until([&] { return hud->heroHp->current < hp; }, 3)) << "the claw frame struck";
  EXPECT_EQ(hud->heroHp->current, hp - 1);
  EXPECT_FALSE(claw->attackArea->enabled()) << "the claw's area is live only for its test";
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 3));
  EXPECT_FLOAT_EQ(boss->body->animator->speed, 1);
}

TEST_F(MeleeActionsTest, AClawThatCannotGetNearEndsAfterItsRestWithoutLeaping) {
  // The hero stands in a corner beyond the boss's rectangle, within the claw's offer.
  MakeFight({5, 5}, {9.9f, 9.9f});
  int hp = hud->heroHp->current;
  Force(boss->clawAttack.Get());
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 8));
  EXPECT_EQ(hud->heroHp->current, hp);
  EXPECT_NEAR(boss->Position().x, 7, 0.1f);
  EXPECT_NEAR(boss->Position().y, 7.3f, 0.1f);
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(MeleeActionsTest, ADashHitsTheHeroOnceAndGoesOnUntilAWall) {
  MakeFight({2, 0}, {-4, 0});
  A::DashAttack* dash = boss->dashAttack.Get();
  int hp = hud->heroHp->current;
  Force(dash);
  EXPECT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::FullOut);
  ASSERT_TRUE(Until([&] { return dash->co.IsRunning(); }, 3)) << "the wind-up pose launches the dash";
  EXPECT_TRUE(dash->dashBody->gameObject()->activeSelf());
  EXPECT_FALSE(boss->body->body->gameObject()->activeSelf());
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Left);
  float launched = Engine::Time::time();

  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 1));
  EXPECT_LT(Engine::Time::time() - launched, 0.6f) << "the wall ended it before its run was over";
  EXPECT_LT(boss->Position().x, -8.5f) << "it stopped at the left wall";
  EXPECT_EQ(hud->heroHp->current, hp - 1) << "one hit";
  // A hit with a level direction is turned by a random -30..30 degrees.
  EXPECT_LE(std::fabs(dash->angleHit), 30);
  EXPECT_FALSE(dash->co.IsRunning());
  EXPECT_FALSE(dash->dashBody->gameObject()->activeSelf());
  EXPECT_TRUE(boss->body->body->gameObject()->activeSelf());
  EXPECT_TRUE(boss->body->shadow->gameObject()->activeSelf());
  EXPECT_FALSE(dash->attackArea->enabled());
  EXPECT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::Normal);
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(MeleeActionsTest, ADashThatMeetsNoWallEndsWithItsRun) {
  MakeFight({0, 0}, {-5, 0});
  // No walls: nothing stops the dash but the end of its run.
  Engine::Destroy(Engine::GameObject::Find("Walls"));
  Frames(1);
  A::DashAttack* dash = boss->dashAttack.Get();
  Force(dash);
  ASSERT_TRUE(Until([&] { return dash->co.IsRunning(); }, 3));
  float launched = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 2)) << "the scheduler is free again";
  EXPECT_NEAR(Engine::Time::time() - launched, 0.7f, 0.05f);
  EXPECT_FALSE(dash->dashBody->gameObject()->activeSelf());
  // The boss goes on with its next action.
  boss->timer = 0;
  boss->insert = boss->jumpAway.Get();
  ASSERT_TRUE(Until([&] { return boss->action.Get() == boss->jumpAway.Get(); }, 1));
}

TEST_F(MeleeActionsTest, ADashEndedFromOutsideDoesNotEndTheNextAction) {
  MakeFight({5, 0}, {-4, 0});
  A::DashAttack* dash = boss->dashAttack.Get();
  Force(dash);
  ASSERT_TRUE(Until([&] { return dash->co.IsRunning(); }, 3));
  // What the chain lock and a revive do: end the current action at once.
  boss->ActionEnd(false);
  EXPECT_EQ(boss->actCount, 1);
  A::NearExplosion* next = boss->nearExplosion.Get();
  Force(next);
  ASSERT_EQ(boss->action.Get(), next);
  // The launched dash runs on to the wall and ends there.
  ASSERT_TRUE(Until([&] { return !dash->co.IsRunning(); }, 1));
  Frames(2);
  EXPECT_EQ(boss->action.Get(), next) << "the newer action runs on";
  EXPECT_EQ(boss->actCount, 1);
  EXPECT_TRUE(boss->body->body->gameObject()->activeSelf());
  EXPECT_FALSE(dash->dashBody->gameObject()->activeSelf());
}

TEST_F(MeleeActionsTest, HoweverTheDashIsEndedTheCameraComesBackAndTheWindUpGoesOff) {
  // A chain lock or a revive, in the wind-up or with the dash in flight.
  struct Case {
    const char* name;
    bool inFlight;
    bool revive;
  };
  const Case cases[] = {{"chain lock in the wind-up", false, false},
                        {"chain lock in flight", true, false},
                        {"revive in the wind-up", false, true},
                        {"revive in flight", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    MakeFight({5, 0}, {-4, 0});
    A::DashAttack* dash = boss->dashAttack.Get();
    Force(dash);
    if (c.inFlight) ASSERT_TRUE(Until([&] { return dash->co.IsRunning(); }, 3));
    else ASSERT_TRUE(Until([&] { return dash->charging->emission.enabled; }, 3));
    ASSERT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::FullOut);

    if (c.revive) {
      // What the lose sequence and the revive do to the boss: its object goes and comes back,
      // and its action is ended.
      roles->gameObject()->SetActive(false);
      Frames(1);
      roles->gameObject()->SetActive(true);
      boss->BackToStartPoint();
      boss->ActionEnd(false);
    } else {
      boss->ActionEnd(false);
      boss->ChainLock(true);
    }
    Seconds(1.5f);  // past the wall and the eye glow's second

    EXPECT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::Normal);
    EXPECT_FALSE(dash->charging->emission.enabled) << "the wind-up's particles are off";
    EXPECT_FLOAT_EQ(boss->body->eyeMats->GetFloat("_Power"), 1.4f) << "the eyes no longer glow";
    EXPECT_FALSE(dash->co.IsRunning());
    EXPECT_FALSE(dash->dashBody->gameObject()->activeSelf());
    EXPECT_TRUE(boss->body->body->gameObject()->activeSelf());
    EXPECT_FALSE(dash->attackArea->enabled());
    boss->ChainLock(false);
  }
}

TEST_F(MeleeActionsTest, ThePushOfAHitIsTurnedAwayWithTheSignOfTheHitsTilt) {
  // The hero a little above the dash's line: a tilt of a few degrees.
  MakeFight({3, -0.6f}, {-4, 0});
  A::DashAttack* dash = boss->dashAttack.Get();
  int hp = hud->heroHp->current;
  Force(dash);
  ASSERT_TRUE(Until([&] { return hud->heroHp->current < hp; }, 3));
  // Up-left of the boss: the folded tilt is negative, so the turn is u x -30.
  EXPECT_LE(dash->angleHit, 0);
  EXPECT_GE(dash->angleHit, -30);
}

TEST_F(MeleeActionsTest, AHeroStandingExactlyOnTheBossIsHurtButPushedNowhere) {
  // From the boss's own spot there is no way away from it: the hit still hurts, but its push has
  // no direction and no force, and a dash launched at such a hero has nowhere to go.
  MakeFight({1, 1}, {1, 1});
  struct Case {
    const char* attack;
    Game::EnemyAction* action;
    Vec2 offered;  // where the hero stands when the boss picks the attack
  };
  // The dash is offered only at a distance: the hero steps onto the boss during its wind-up.
  const Case cases[] = {{"claw", boss->clawAttack.Get(), {1, 1}}, {"dash", boss->dashAttack.Get(), {-4, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr && hero->incredible <= 0; }, 5));
    ASSERT_EQ(Vec2::Distance(boss->Position(), {1, 1}), 0);
    hero->SetPosition(c.offered);
    Frames(1);
    int hp = hud->heroHp->current;
    Force(c.action);
    ASSERT_EQ(boss->action.Get(), c.action);
    hero->SetPosition(boss->Position());
    const Vec2 at = hero->Position();
    ASSERT_TRUE(Until([&] { return hud->heroHp->current < hp; }, 3)) << "the boss's hit area caught the hero";
    EXPECT_EQ(hud->heroHp->current, hp - 1);
    // Longer than any push lasts, hit-stop included.
    Seconds(0.8f);
    if (const auto* knock = hero->GetComponent<KnockBack>()) {
      EXPECT_FLOAT_EQ(knock->force, 0);
    }
    for (Vec2 p : {hero->Position(), boss->Position()})
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << "," << p.y;
    EXPECT_NEAR(Vec2::Distance(hero->Position(), at), 0, 1e-4f) << "the hero was not pushed";
    EXPECT_NEAR(Vec2::Distance(boss->Position(), at), 0, 1e-4f) << "the boss stayed on the hero";
  }
  EXPECT_TRUE(std::isfinite(boss->dashAttack->angle));
  EXPECT_TRUE(std::isfinite(boss->dashAttack->angleHit));
}

TEST_F(MeleeActionsTest, TheChainLockHoldsAHoppingBossWhereItStandsUntilItIsReleased) {
  MakeFight({-5, 6}, {-3, 4});
  A::JumpAway* jump = boss->jumpAway.Get();
  Force(jump);
  ASSERT_TRUE(Until([&] { return boss->coMove.IsRunning(); }, 1)) << "the first hop is under way";
  Seconds(0.2f);
  // What the chain-lock skill does to the boss.
  boss->ActionEnd(false);
  boss->ChainLock(true);
  Frames(1);
  Vec2 held = boss->Position();
  Seconds(1);
  EXPECT_NEAR(Vec2::Distance(boss->Position(), held), 0, 1e-4f) << "the hop stopped where it was";
  EXPECT_FALSE(boss->coMove.IsRunning());
  EXPECT_EQ(boss->action.Get(), nullptr);
  boss->ChainLock(false);
  boss->timer = 0;
  boss->insert = jump;
  ASSERT_TRUE(Until([&] { return boss->action.Get() == static_cast<Game::EnemyAction*>(jump); }, 1));
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 6)) << "free to act again";
}

}  // namespace
}  // namespace StageATest
