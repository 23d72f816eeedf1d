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

// Puts the cat into an exact state by writing its fields (hit points, floor level, stun points,
// pending action), then checks which action it picks and how that action ends. NextAction makes
// the choice, insert holds an action that is to come before the drawn ones, action is the one
// running, and actionCount tells a completed action from a cancelled one. Some tests let the cat
// run by itself as time advances, others start an action with Force or by calling Act. State
// carries over between the steps of a test, so pending actions and flags are cleared by hand where
// a step must stand alone.
class BossTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, 2});
  }

  // Writes the points directly, so nothing that Damage does happens here. The cast drops the
  // fraction, which is why the threshold cases stay 0.01 away from the value they probe.
  void SetHp(float share) { hud->bossHp->current = static_cast<int>(share * static_cast<float>(hud->bossHp->max)); }

  /// Drops `n` floor pieces without the smash.
  void Drop(int n) {
    // Whether the hero was hit, which Fall returns, does not matter here.
    for (int i = 0; i < n; ++i) floor->Fall();
  }

  // Index 0 is the weak spot that opens in a stun; 1 and 2 are the two paws.
  C::CatHit* Area(int i) const { return cat->hitAreas[static_cast<size_t>(i)].Get(); }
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
    // Sets the level without dropping anything: only the number that selects the threshold matters
    // to the choice.
    floor->next = c.level;
    SetHp(c.share);
    // An action left over from the previous case could sit in either place, so both are emptied
    // and each result depends on this case's level and hit points alone.
    cat->insert.Reset();
    cat->queue.clear();
    Game::EnemyAction* next = cat->NextAction();
    bool smash = next == cat->GetComponent<C::AttackE>();
    EXPECT_EQ(smash, c.smash) << "level " << c.level << " at " << c.share;
  }
}

// 0.45 lies below the first two thresholds (about 0.7 and 0.5) but above the third (about 0.3), so
// exactly two smashes are due. No frame runs between the two SetHp calls, so the cat meets both
// thresholds in one step.
TEST_F(BossTest, AHitThroughTwoThresholdsGivesTwoSmashesEachFollowedByTheHideBeforeAnyDrawnAction) {
  SetHp(0.75f);
  // A short pause between actions lets five of them fit into the time limit below.
  cat->idle = 0.3f;
  cat->timer = 0;
  SetHp(0.45f);
  std::vector<Game::EnemyAction*> seen;
  Until(
      [&] {
        Game::EnemyAction* a = cat->action.Get();
        // Records an action only when it differs from the last one recorded. The empty gaps
        // between actions are skipped, and one action seen over many frames counts once.
        if (a && (seen.empty() || seen.back() != a)) seen.push_back(a);
        return seen.size() >= 5;
      },
      30);
  // Stops the test if time ran out, since the lines below index up to seen[4].
  ASSERT_GE(seen.size(), 5u);
  auto* smash = cat->GetComponent<C::AttackE>();
  auto* hide = cat->GetComponent<C::HideMoment>();
  EXPECT_EQ(seen[0], smash);
  EXPECT_EQ(seen[1], hide);
  EXPECT_EQ(seen[2], smash);
  EXPECT_EQ(seen[3], hide);
  EXPECT_NE(seen[4], smash);
  EXPECT_NE(seen[4], hide);
  EXPECT_EQ(floor->next, 2);
  // The cat rests where the new level puts it.
  EXPECT_NEAR(Engine::Vec2::Distance(Engine::Vec2(cat->transform()->localPosition()), cat->catHide->top[2]), 0, 0.01f);
}

// Two products end in exactly one half and show the rounding: 1.5 x 5 = 7.5 gives 8, while 0.5 x 5
// = 2.5 gives 2, where rounding halves up would give 3. The last one, 0.1 x 4 = 0.4, rounds to 0
// and must not flash.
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
    // Damage takes the multiplier from the area in lastHit and clears it afterwards, so it has to
    // be set again for each case.
    cat->lastHit = paw;
    // The previous case may have left the flash on, which would hide a missing flash here or fail
    // the case that deals nothing.
    flash->showing = false;
    int before = hud->bossHp->current;
    cat->Damage(c.point);
    EXPECT_EQ(before - hud->bossHp->current, c.dealt) << c.multi << " x " << c.point;
    EXPECT_EQ(flash->showing, c.dealt > 0);
    EXPECT_FALSE(cat->lastHit);
  }
}

TEST_F(BossTest, TheStunRollNeedsMoreThan400PointsIsCertainFrom1000AndResetsEvenWhenRefused) {
  auto* down = cat->GetComponent<C::CatDown>();
  int stuns = 0;
  // The roll is random, so one try would prove little. Each of the 200 tries starts again at
  // exactly 400, because Damage resets the points, and none may stun.
  for (int i = 0; i < 200; ++i) {
    cat->downChance = 400;
    cat->insert.Reset();
    cat->isDown = false;
    cat->Damage(0);
    stuns += cat->insert.Get() == down ? 1 : 0;
  }
  EXPECT_EQ(stuns, 0);

  cat->downChance = 999;
  // The hit's own point counts before the roll: 999 + 1 reaches the 1000 at which the stun is
  // certain.
  cat->Damage(1);
  EXPECT_EQ(cat->insert.Get(), down);
  EXPECT_TRUE(cat->isDown);
  EXPECT_FALSE(down->withShy);
  EXPECT_EQ(cat->downChance, 0);

  // A second stun while the first is pending: refused, no cry, but the points are spent.
  logs.clear();
  // Only insert is emptied; isDown stays true. The refusal must therefore come from that flag and
  // not from an occupied slot.
  cat->insert.Reset();
  cat->downChance = 1000;
  cat->Damage(0);
  EXPECT_EQ(cat->downChance, 0);
  EXPECT_FALSE(cat->insert);
}

TEST_F(BossTest, AStunLastsThreeSecondsWithTheWeakSpotOpenAndCountsAsAnAction) {
  auto* down = cat->GetComponent<C::CatDown>();
  C::CatHit* weak = down->hit.Get();
  ASSERT_EQ(Area(0), weak) << "the weak spot is one of the hit areas";
  // CatDown only places the stun in insert and shows the shy face at once; the action itself
  // starts with Force below.
  cat->CatDown(true);
  EXPECT_TRUE(cat->catShy->activeSelf());
  int counted = cat->actionCount;
  Force(cat->insert.Get());
  ASSERT_EQ(cat->action.Get(), down);
  EXPECT_TRUE(cat->animator->GetBool("Down"));
  EXPECT_TRUE(weak->area->gameObject()->activeInHierarchy());
  EXPECT_TRUE(down->shy->activeSelf());
  EXPECT_EQ(cat->AttackPosition(), Vec2(weak->area->bounds().center)) << "the weak spot is aimed at first";
  // 2.9 s and then 3.1 s in total bracket the three seconds of the stun.
  Seconds(2.9f);
  EXPECT_TRUE(cat->animator->GetBool("Down"));
  Seconds(0.2f);
  EXPECT_FALSE(cat->animator->GetBool("Down"));
  EXPECT_FALSE(weak->area->gameObject()->activeInHierarchy());
  // The shy face of a head-hit stun goes with the stun.
  EXPECT_FALSE(cat->catShy->activeSelf());
  // The action goes on for attackFreeze after the pose has ended, so the cat is checked as free
  // only after that time.
  Seconds(down->attackFreeze + 0.1f);
  EXPECT_FALSE(cat->action);
  EXPECT_FALSE(cat->isDown);
  EXPECT_EQ(cat->actionCount, counted + 1);
}

TEST_F(BossTest, AStunThatTheSmashDisplacesOrThatItsGateRefusesDoesNotBlockLaterStuns) {
  auto* down = cat->GetComponent<C::CatDown>();
  cat->CatDown(false);
  ASSERT_TRUE(cat->isDown);
  // StandFit puts the hide in insert, where the stun was waiting. That stun will now never run and
  // clear isDown itself, so the flag has to fall here or later requests would be refused.
  cat->StandFit(true);  // what the smash does at its end
  EXPECT_EQ(cat->insert.Get(), cat->GetComponent<C::HideMoment>());
  EXPECT_FALSE(cat->isDown);
  cat->CatDown(false);
  EXPECT_EQ(cat->insert.Get(), down);

  // A pending stun that finds the cat hidden is refused, cancelled, and frees the next request.
  cat->isHide = true;
  int counted = cat->actionCount;
  Game::EnemyAction* pending = cat->insert.Get();
  // Starts the pending stun by hand with no frame in between, so the refusal, the cancelling and
  // the clearing of isDown must all happen inside Act.
  cat->insert.Reset();
  cat->action = pending;
  pending->SetEnabled(true);
  pending->Act();
  EXPECT_FALSE(cat->action);
  EXPECT_EQ(cat->actionCount, counted);
  EXPECT_FALSE(cat->isDown);
}

TEST_F(BossTest, HidingTakesTheCatOutOfReachAndOutOfTheChoiceUntilItIsBack) {
  auto* hide = cat->GetComponent<C::HideMoment>();
  int counted = cat->actionCount;
  // The checks fall at 0.15, 0.25, 1.05, 2.35 and 2.6 s after the start. The cat leaves reach
  // between the first two, is fully down by the third, and comes back into reach between the last
  // two.
  Force(hide);
  Seconds(0.15f);
  EXPECT_FALSE(cat->isHide);
  Seconds(0.1f);
  EXPECT_TRUE(cat->isHide);
  EXPECT_FALSE(cat->CouldAttack());
  Game::Role* attacker = hero;
  EXPECT_FALSE(cat->Hit(attacker, Area(1)->area.Get())) << "no strike lands on a hidden cat";
  // Null means that the cat picks nothing at all while it is hidden.
  EXPECT_EQ(cat->NextAction(), nullptr);
  Seconds(0.8f);
  EXPECT_NEAR(cat->transform()->localPosition().y, -cat->catHide->outside, 0.01f);
  EXPECT_FALSE(cat->front->activeSelf());
  // Back up after the rest; in reach again half a second into the rise.
  Seconds(1.3f);
  EXPECT_TRUE(cat->isHide);
  Seconds(0.25f);
  EXPECT_FALSE(cat->isHide);
  EXPECT_TRUE(cat->front->activeSelf());
  Seconds(0.5f + hide->attackFreeze);
  EXPECT_FALSE(cat->action);
  EXPECT_EQ(cat->actionCount, counted) << "the hide is never counted";
}

TEST_F(BossTest, AtEveryFloorLevelTheRestingPawsAreInReachOfAStrikeFromTheFloorsFarEdge) {
  // Keeps the hero from being hurt, so that only its reach decides the result.
  hero->incredible = 1e6f;
  for (int level = 0; level < 4; ++level) {
    // The drops add up over the loop: pass 0 keeps the whole floor and pass 3 has lost all three
    // pieces.
    if (level > 0) Drop(1);
    ASSERT_EQ(floor->next, level);
    // The cat at its rest point for the level, as its show leaves it.
    cat->transform()->SetLocalPosition({cat->catHide->top[static_cast<size_t>(level)].x, cat->catHide->top[static_cast<size_t>(level)].y, 0});
    Seconds(0.2f);
    Vec2 paw = Area(1)->area->bounds().center;
    float edge = floor->floor->topRight.y;
    // Stands 0.3 inside the top edge, directly in line with the paw. The edge is read after the
    // drop because each fall moves it.
    hero->SetPosition({paw.x, edge - 0.3f});
    Seconds(0.1f);
    int hp = hud->bossHp->current;
    // Taps only when the hero is neither striking nor teleporting and otherwise lets a frame pass.
    // The loop ends at the first lost point or after 60 passes, so a paw out of reach fails the
    // check below instead of hanging.
    for (int i = 0; i < 60 && hud->bossHp->current == hp; ++i) {
      if (!hero->isAttack && !hero->isTeleport) TapWorld(cat->AttackPosition());
      else Frames(1);
    }
    EXPECT_LT(hud->bossHp->current, hp) << "no strike on a resting paw lands from floor level " << level;
  }
}

TEST_F(BossTest, ADrawnActionWhoseFloorLevelIsNotReachedEndsAtOnceCancelled) {
  struct Case {
    Game::EnemyAction* action;
    int level;
  };
  // Each action is paired with a level that is still too low for it: 0 for the first two, 1 for
  // the third.
  const Case cases[] = {{cat->GetComponent<C::AttackC>(), 0},
                        {cat->GetComponent<C::AttackF>(), 0},
                        {cat->GetComponent<C::AttackD>(), 1}};
  for (const Case& c : cases) {
    floor->next = c.level;
    int counted = cat->actionCount;
    int all = cat->actCount;
    Force(c.action);
    EXPECT_FALSE(cat->action) << c.action->TypeName();
    EXPECT_EQ(cat->actionCount, counted);
    EXPECT_EQ(cat->actCount, all);
    // The timer holds exactly one idle, so a refused action costs the cat a single normal pause.
    EXPECT_FLOAT_EQ(cat->timer, cat->idle) << "one idle pause";
  }
}

TEST_F(BossTest, TheAttackPointPrefersABattableBallThenTheHighestMultiplierThenTheNearerArea) {
  // Both paws weigh the same: the nearer one wins.
  Engine::Transform* leftArea = Area(1)->area->transform();
  // With equal multipliers distance decides, so moving this area one unit aside leaves the other
  // paw as the nearer one. Setting its multiplier to 2 below then shows that weight beats
  // distance.
  leftArea->SetLocalPosition(leftArea->localPosition() + Engine::Vec3{-1, 0, 0});
  Vec2 right = Area(2)->area->bounds().center;
  EXPECT_EQ(cat->AttackPosition(), right);
  Area(1)->damageMulit = 2;
  EXPECT_EQ(cat->AttackPosition(), Vec2(Area(1)->area->bounds().center));
  // Puts the tie back, so that the other paw is again the expected answer once the ball is out of
  // play.
  Area(1)->damageMulit = 1;

  // A giant ball in play comes before any area.
  Engine::GameObject* ball = Engine::Instantiate(cat->store->Item("Ball"), room->effects.Get());
  ball->transform()->SetPosition({-3, -2, 0});
  ball->SetActive(true);
  auto* big = ball->GetComponent<C::BigBall>();
  // The ball is a target only while its BigBall is enabled: disabling it below, with the object
  // still active, returns the aim to the paw.
  big->SetEnabled(true);
  EXPECT_EQ(cat->AttackPosition(), Vec2(big->box->bounds().center));
  big->SetEnabled(false);
  EXPECT_EQ(cat->AttackPosition(), right);

  // No area open: the core point.
  for (int i = 1; i <= 2; ++i) Area(i)->area->gameObject()->SetActive(false);
  EXPECT_EQ(cat->AttackPosition(), Vec2(cat->box->bounds().center));
}

TEST_F(BossTest, OutOfRangeLevelsAreAnErrorAndSkipWhatTheyWouldHaveRead) {
  // One threshold is left while the level asks for index 1. At a tenth of the hit points a smash
  // would be due, so its absence shows that the missing entry was skipped, not replaced by
  // another.
  cat->attackE = {0.7f};
  floor->next = 1;
  SetHp(0.1f);
  EXPECT_NE(cat->NextAction(), cat->GetComponent<C::AttackE>());
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("attackE has 1") != std::string::npos; }));

  // Only level 0 keeps a rest point while the floor is still at level 1. Show must leave the cat
  // where it is, and the 0.6 s wait covers the 0.5 s it was given.
  cat->catHide->top = {{0, 0}};
  Engine::Vec3 at = cat->transform()->localPosition();
  cat->catHide->Show(0.5f);
  Seconds(0.6f);
  EXPECT_EQ(cat->transform()->localPosition(), at);
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("top has 1") != std::string::npos; }));
}

}  // namespace
}  // namespace StageCTest
