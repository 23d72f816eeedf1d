// The cat's action choice, hits, damage and stun, and the two actions only its own choice starts:
// the stun and the hide-and-return.

#include <vector>

#include "StageCFixture.h"
#include "battle/BodyFlash.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/AttackD.h"
#include "stages/stage_c/AttackE.h"
#include "stages/stage_c/AttackF.h"
#include "stages/stage_c/BigBall.h"
#include "stages/stage_c/CatDown.h"
#include "stages/stage_c/CatHide.h"
#include "stages/stage_c/CatHit.h"
#include "stages/stage_c/HideMoment.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

class BossTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, 2});
  }

  void SetHp(float share) { hud->bossHp->current = static_cast<int>(share * static_cast<float>(hud->bossHp->max)); }

  /// Drops `n` floor pieces without the smash.
  void Drop(int n) {
    for (int i = 0; i < n; ++i) floor->Fall();
  }

  C::CatHit* Area(int i) const { return boss->hitAreas[static_cast<size_t>(i)].Get(); }
};

TEST_F(BossTest, TheFloorSmashComesAtTheFirstChoiceBelowEachLevelsThreshold) {
  struct Case {
    int level;
    float share;
    bool smash;
  };
  // At level 3 no piece is left: no threshold is tested, whatever the hit points.
  const Case cases[] = {{0, 0.69f, true}, {0, 0.71f, false}, {1, 0.49f, true},  {1, 0.51f, false},
                        {2, 0.29f, true}, {2, 0.31f, false}, {3, 0.05f, false}};
  for (const Case& c : cases) {
    floor->next = c.level;
    SetHp(c.share);
    boss->insert.Reset();
    boss->queue.clear();
    Game::EnemyAction* next = boss->NextAction();
    bool smash = next == boss->GetComponent<C::AttackE>();
    EXPECT_EQ(smash, c.smash) << "level " << c.level << " at " << c.share;
  }
}

TEST_F(BossTest, AHitThroughTwoThresholdsGivesTwoSmashesEachFollowedByTheHideBeforeAnyDrawnAction) {
  SetHp(0.75f);
  boss->idle = 0.3f;
  boss->timer = 0;
  SetHp(0.45f);
  std::vector<Game::EnemyAction*> seen;
  Until(
      [&] {
        Game::EnemyAction* a = boss->action.Get();
        if (a && (seen.empty() || seen.back() != a)) seen.push_back(a);
        return seen.size() >= 5;
      },
      30);
  ASSERT_GE(seen.size(), 5u);
  auto* smash = boss->GetComponent<C::AttackE>();
  auto* hide = boss->GetComponent<C::HideMoment>();
  EXPECT_EQ(seen[0], smash);
  EXPECT_EQ(seen[1], hide);
  EXPECT_EQ(seen[2], smash);
  EXPECT_EQ(seen[3], hide);
  EXPECT_NE(seen[4], smash);
  EXPECT_NE(seen[4], hide);
  EXPECT_EQ(floor->next, 2);
  // The cat rests where the new level puts it.
  EXPECT_NEAR(boss->transform()->localPosition().y, -1.4f, 0.01f);
}

TEST_F(BossTest, DamageThroughAnAreaIsScaledHalfToEvenAndFlashesOnlyWhenSomethingIsLeft) {
  struct Case {
    float multi;
    int point;
    int dealt;
  };
  const Case cases[] = {{1.5f, 5, 8}, {0.5f, 5, 2}, {1, 7, 7}, {0.1f, 4, 0}};
  C::CatHit* paw = Area(1);
  ::BodyFlash* flash = paw->flash.front().Get();
  for (const Case& c : cases) {
    paw->damageMulit = c.multi;
    boss->lastHit = paw;
    flash->showing = false;
    int before = hud->bossHp->current;
    boss->Damage(c.point);
    EXPECT_EQ(before - hud->bossHp->current, c.dealt) << c.multi << " x " << c.point;
    EXPECT_EQ(flash->showing, c.dealt > 0);
    EXPECT_FALSE(boss->lastHit);
  }
}

TEST_F(BossTest, TheStunRollNeedsMoreThan400PointsIsCertainFrom1000AndResetsEvenWhenRefused) {
  auto* down = boss->GetComponent<C::CatDown>();
  int stuns = 0;
  for (int i = 0; i < 200; ++i) {
    boss->downChance = 400;
    boss->insert.Reset();
    boss->isDown = false;
    boss->Damage(0);
    stuns += boss->insert.Get() == down ? 1 : 0;
  }
  EXPECT_EQ(stuns, 0);

  boss->downChance = 999;
  boss->Damage(1);
  EXPECT_EQ(boss->insert.Get(), down);
  EXPECT_TRUE(boss->isDown);
  EXPECT_FALSE(down->withShy);
  EXPECT_EQ(boss->downChance, 0);

  // A second stun while the first is pending: refused, no cry, but the points are spent.
  logs.clear();
  boss->insert.Reset();
  boss->downChance = 1000;
  boss->Damage(0);
  EXPECT_EQ(boss->downChance, 0);
  EXPECT_FALSE(boss->insert);
}

TEST_F(BossTest, AStunLastsThreeSecondsWithTheWeakSpotOpenAndCountsAsAnAction) {
  auto* down = boss->GetComponent<C::CatDown>();
  C::CatHit* weak = down->hit.Get();
  ASSERT_EQ(Area(0), weak) << "the weak spot is one of the hit areas";
  boss->CatDown(true);
  EXPECT_TRUE(boss->catShy->activeSelf());
  int counted = boss->actionCount;
  Force(boss->insert.Get());
  ASSERT_EQ(boss->action.Get(), down);
  EXPECT_TRUE(boss->animator->GetBool("Down"));
  EXPECT_TRUE(weak->area->gameObject()->activeInHierarchy());
  EXPECT_TRUE(down->shy->activeSelf());
  EXPECT_EQ(boss->AttackPosition(), Vec2(weak->area->bounds().center)) << "the weak spot is aimed at first";
  Seconds(2.9f);
  EXPECT_TRUE(boss->animator->GetBool("Down"));
  Seconds(0.2f);
  EXPECT_FALSE(boss->animator->GetBool("Down"));
  EXPECT_FALSE(weak->area->gameObject()->activeInHierarchy());
  // The shy face of a head-hit stun goes with the stun.
  EXPECT_FALSE(boss->catShy->activeSelf());
  Seconds(down->attackFreeze + 0.1f);
  EXPECT_FALSE(boss->action);
  EXPECT_FALSE(boss->isDown);
  EXPECT_EQ(boss->actionCount, counted + 1);
}

TEST_F(BossTest, AStunThatTheSmashDisplacesOrThatItsGateRefusesDoesNotBlockLaterStuns) {
  auto* down = boss->GetComponent<C::CatDown>();
  boss->CatDown(false);
  ASSERT_TRUE(boss->isDown);
  boss->StandFit(true);  // what the smash does at its end
  EXPECT_EQ(boss->insert.Get(), boss->GetComponent<C::HideMoment>());
  EXPECT_FALSE(boss->isDown);
  boss->CatDown(false);
  EXPECT_EQ(boss->insert.Get(), down);

  // A pending stun that finds the cat hidden is refused, cancelled, and frees the next request.
  boss->isHide = true;
  int counted = boss->actionCount;
  Game::EnemyAction* pending = boss->insert.Get();
  boss->insert.Reset();
  boss->action = pending;
  pending->SetEnabled(true);
  pending->Act();
  EXPECT_FALSE(boss->action);
  EXPECT_EQ(boss->actionCount, counted);
  EXPECT_FALSE(boss->isDown);
}

TEST_F(BossTest, HidingTakesTheCatOutOfReachAndOutOfTheChoiceUntilItIsBack) {
  auto* hide = boss->GetComponent<C::HideMoment>();
  int counted = boss->actionCount;
  Force(hide);
  Seconds(0.15f);
  EXPECT_FALSE(boss->isHide);
  Seconds(0.1f);
  EXPECT_TRUE(boss->isHide);
  EXPECT_FALSE(boss->CouldAttack());
  Game::Role* attacker = hero;
  EXPECT_FALSE(boss->Hit(attacker, Area(1)->area.Get())) << "no strike lands on a hidden cat";
  EXPECT_EQ(boss->NextAction(), nullptr);
  Seconds(0.8f);
  EXPECT_NEAR(boss->transform()->localPosition().y, -boss->catHide->outside, 0.01f);
  EXPECT_FALSE(boss->front->activeSelf());
  // Back up after the rest; in reach again half a second into the rise.
  Seconds(1.3f);
  EXPECT_TRUE(boss->isHide);
  Seconds(0.25f);
  EXPECT_FALSE(boss->isHide);
  EXPECT_TRUE(boss->front->activeSelf());
  Seconds(0.5f + hide->attackFreeze);
  EXPECT_FALSE(boss->action);
  EXPECT_EQ(boss->actionCount, counted) << "the hide is never counted";
}

TEST_F(BossTest, ADrawnActionWhoseFloorLevelIsNotReachedEndsAtOnceCancelled) {
  struct Case {
    Game::EnemyAction* action;
    int level;
  };
  const Case cases[] = {{boss->GetComponent<C::AttackC>(), 0},
                        {boss->GetComponent<C::AttackF>(), 0},
                        {boss->GetComponent<C::AttackD>(), 1}};
  for (const Case& c : cases) {
    floor->next = c.level;
    int counted = boss->actionCount;
    int all = boss->actCount;
    Force(c.action);
    EXPECT_FALSE(boss->action) << c.action->TypeName();
    EXPECT_EQ(boss->actionCount, counted);
    EXPECT_EQ(boss->actCount, all);
    EXPECT_FLOAT_EQ(boss->timer, boss->idle) << "one idle pause";
  }
}

TEST_F(BossTest, TheAttackPointPrefersABattableBallThenTheHighestMultiplierThenTheNearerArea) {
  // Both paws weigh the same: the nearer one wins.
  Engine::Transform* leftArea = Area(1)->area->transform();
  leftArea->SetLocalPosition(leftArea->localPosition() + Engine::Vec3{-1, 0, 0});
  Vec2 right = Area(2)->area->bounds().center;
  EXPECT_EQ(boss->AttackPosition(), right);
  Area(1)->damageMulit = 2;
  EXPECT_EQ(boss->AttackPosition(), Vec2(Area(1)->area->bounds().center));
  Area(1)->damageMulit = 1;

  // A giant ball in play comes before any area.
  Engine::GameObject* ball = Engine::Instantiate(boss->store->Item("Ball"), stage->effects.Get());
  ball->transform()->SetPosition({-3, -2, 0});
  ball->SetActive(true);
  auto* big = ball->GetComponent<C::BigBall>();
  big->SetEnabled(true);
  EXPECT_EQ(boss->AttackPosition(), Vec2(big->box->bounds().center));
  big->SetEnabled(false);
  EXPECT_EQ(boss->AttackPosition(), right);

  // No area open: the core point.
  for (int i = 1; i <= 2; ++i) Area(i)->area->gameObject()->SetActive(false);
  EXPECT_EQ(boss->AttackPosition(), Vec2(boss->box->bounds().center));
}

TEST_F(BossTest, OutOfRangeLevelsAreAnErrorAndSkipWhatTheyWouldHaveRead) {
  boss->attackE = {0.7f};
  floor->next = 1;
  SetHp(0.1f);
  EXPECT_NE(boss->NextAction(), boss->GetComponent<C::AttackE>());
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("attackE has 1") != std::string::npos; }));

  boss->catHide->top = {{0, 0}};
  Engine::Vec3 at = boss->transform()->localPosition();
  boss->catHide->Show(0.5f);
  Seconds(0.6f);
  EXPECT_EQ(boss->transform()->localPosition(), at);
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("top has 1") != std::string::npos; }));
}

}  // namespace
}  // namespace StageCTest
