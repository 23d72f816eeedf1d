// The bat lord itself: its actions in order, summoning bats, its hit boxes while it flies high or
// stands landed, straight flights and facing, and its poses.

#include <cmath>
#include <memory>

#include "StageDFixture.h"
#include "engine/render/Animator.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/AttackB.h"
#include "stages/stage_d/AttackC.h"
#include "stages/stage_d/AttackD.h"
#include "stages/stage_d/AttackE.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/MoveA.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
namespace D = Game::StageD;

class BossTest : public StageDFixture {};

// The order matters beyond this test: NeedTest picks actions by index, with 0 for MoveA and 1 to 5
// for AttackA to AttackE.
TEST_F(BossTest, RegistersMoveAAndAttacksAToEInOrder) {
  MakeFight({0, 3}, {0, -4});
  ASSERT_EQ(boss->actions.size(), 6u);
  EXPECT_NE(dynamic_cast<D::MoveA*>(boss->actions[0].Get()), nullptr);
  EXPECT_NE(dynamic_cast<D::AttackA*>(boss->actions[1].Get()), nullptr);
  EXPECT_NE(dynamic_cast<D::AttackB*>(boss->actions[2].Get()), nullptr);
  EXPECT_NE(dynamic_cast<D::AttackC*>(boss->actions[3].Get()), nullptr);
  EXPECT_NE(dynamic_cast<D::AttackD*>(boss->actions[4].Get()), nullptr);
  EXPECT_NE(dynamic_cast<D::AttackE*>(boss->actions[5].Get()), nullptr);
  for (const auto& a : boss->actions) {
    EXPECT_FALSE(a->enabled());
    EXPECT_GT(dynamic_cast<D::BossAction*>(a.Get())->attackFreeze, 0) << "the template's own component, not a fresh one";
  }
  // The world it brought lies under the floor now, and the bullet template is known.
  EXPECT_EQ(boss->extraWorld->parent(), stage->floor->transform());
  EXPECT_TRUE(boss->extraWorld->gameObject()->activeSelf());
  EXPECT_EQ(boss->ground->parent(), stage->floor->transform());
  EXPECT_FALSE(boss->ground->gameObject()->activeSelf());
  EXPECT_NE(boss->prefabBullet.Get(), nullptr);
}

// The first bat comes 0.8 s after the call and the next two at 0.25 s steps, at 1.05 s and 1.3 s.
// The pose is held one more step, to 1.55 s. The bats stand on a circle of radius 3 around the
// boss: with the boss at (1, 2), bat 1 is at about (3.12, 4.12), bat 2 at (1, 5) and bat 3 at
// about (-1.12, 4.12).
TEST_F(BossTest, CallBatsSqueaksPosesThenPlacesBatNAt45nDegreesAQuarterSecondApart) {
  MakeFight({1, 2}, {0, -5});
  auto* a = boss->GetComponent<D::AttackA>();
  float t0 = Engine::Time::time();
  a->StartCoroutine(a->CallBats(3));
  // The number of squeaks may be anything from 5 to 14. It is used up as they sound and must be
  // back to 0 when the pose ends.
  EXPECT_GE(boss->batNoise, 5);
  EXPECT_LT(boss->batNoise, 15);
  EXPECT_TRUE(boss->animator->GetBool("CallBats"));
  ASSERT_TRUE(Until([&] { return boss->batsWorld->Count() == 1; }, 2));
  EXPECT_NEAR(Engine::Time::time() - t0, 0.8f, 0.03f);
  ASSERT_TRUE(Until([&] { return boss->batsWorld->Count() == 2; }, 1));
  EXPECT_NEAR(Engine::Time::time() - t0, 1.05f, 0.03f);
  ASSERT_TRUE(Until([&] { return !boss->animator->GetBool("CallBats"); }, 2));
  EXPECT_NEAR(Engine::Time::time() - t0, 1.55f, 0.03f);
  ASSERT_EQ(boss->batsWorld->Count(), 3);
  for (int n = 1; n <= 3; ++n) {
    float r = 45.f * static_cast<float>(n) * Engine::Mathf::Deg2Rad;
    Vec2 want = Vec2{1, 2} + Vec2{std::cos(r), std::sin(r)} * 3;
    Vec2 at = boss->batsWorld->bats[static_cast<size_t>(n - 1)]->Position();
    EXPECT_NEAR(at.x, want.x, 1e-3f) << "bat " << n;
    EXPECT_NEAR(at.y, want.y, 1e-3f) << "bat " << n;
    EXPECT_EQ(boss->batsWorld->bats[static_cast<size_t>(n - 1)]->Animate(), "Fly");
  }
  EXPECT_EQ(boss->batNoise, 0) << "the burst of squeaks has sounded";
}

TEST_F(BossTest, CallBatsWithEnoughBatsEndsAtOnceWithoutPoseOrSqueak) {
  MakeFight({0, 3}, {0, -5});
  Summon(4);
  auto* a = boss->GetComponent<D::AttackC>();
  Engine::RoutineHandle call = a->StartCoroutine(a->CallBats(4));
  // StartCoroutine runs the routine up to its first wait, so a handle that has already stopped
  // means CallBats returned without waiting for even one frame.
  EXPECT_FALSE(call.IsRunning());
  EXPECT_EQ(boss->batNoise, 0);
  EXPECT_FALSE(boss->animator->GetBool("CallBats"));
  EXPECT_EQ(boss->batsWorld->Count(), 4);
}

/// How many bats an action gathers, by its enraged state and the run's mode.
struct NeedCase {
  int action;  // index in registration order
  bool crazy;
  bool expert;
  int need;
};

class NeedTest : public StageDFixture, public ::testing::WithParamInterface<NeedCase> {};

// Waiting for the count to reach the need would miss bats summoned beyond it. The extra second,
// four times the quarter-second gap between bats, gives a surplus bat time to show up.
TEST_P(NeedTest, TheActionSummonsExactlyTheBatsItNeeds) {
  NeedCase c = GetParam();
  // The run's mode is set before the fight is built, while crazy is a field of the boss and can be
  // set only after MakeFight has made it.
  data->ExpertMode = c.expert;
  MakeFight({0, 3}, {0, -6});
  boss->crazy = c.crazy;
  Force(boss->actions[static_cast<size_t>(c.action)].Get());
  ASSERT_TRUE(Until([&] { return boss->batsWorld->Count() >= c.need; }, 8));
  Seconds(1);
  EXPECT_EQ(boss->batsWorld->Count(), c.need);
}

// Being crazy doubles the need, and for action 4, AttackD, expert mode raises it by half: 4
// becomes 6, and both together give 12. At 0.8 s for the first bat and 0.25 s for each of the next
// eleven, twelve bats take about 3.55 s, well within the 8 s limit.
INSTANTIATE_TEST_SUITE_P(Actions, NeedTest,
                         ::testing::Values(NeedCase{1, false, false, 3}, NeedCase{1, true, false, 6},
                                           NeedCase{3, false, false, 3}, NeedCase{3, true, false, 6},
                                           NeedCase{4, false, false, 4}, NeedCase{4, true, false, 8},
                                           NeedCase{4, false, true, 6}, NeedCase{4, true, true, 12}));

// The flags are set by hand, so each rule of Hit and CouldAttack is checked without running a
// whole action. Each flag is cleared again before the next case.
TEST_F(BossTest, FlyingHighItCannotBeHitOrTargetedAndLandedOnlyItsLandingBoxCounts) {
  MakeFight({0, 0}, {0, -6});
  Engine::GameObject* probeGo = Engine::GameObject::Create("Probe");
  auto* probe = probeGo->AddComponent<Engine::BoxCollider2D>();
  probe->SetIsTrigger(true);
  probe->SetSize({0.4f, 0.4f});
  // Moves the probe and lets a frame pass before the next Hit is asked for.
  auto at = [&](Vec2 p) {
    probeGo->transform()->SetPosition({p.x, p.y, 0});
    Frames(1);
  };
  Vec2 upper{0, 2};  // the body, above the landing box
  Vec2 lower{0, 0.3f};
  at(upper);
  EXPECT_TRUE(boss->Hit(nullptr, probe));
  EXPECT_TRUE(boss->CouldAttack());

  boss->isHighFly = true;
  EXPECT_FALSE(boss->Hit(nullptr, probe)) << "out of reach even though the boxes overlap";
  EXPECT_FALSE(boss->CouldAttack());
  boss->isHighFly = false;

  boss->isOnLand = true;
  EXPECT_FALSE(boss->Hit(nullptr, probe)) << "the upper body does not count while landed";
  at(lower);
  EXPECT_TRUE(boss->Hit(nullptr, probe));
  boss->isOnLand = false;

  hub->battleState = Game::BattleState::Win;
  EXPECT_FALSE(boss->Hit(nullptr, probe)) << "not once the battle has ended";
}

TEST_F(BossTest, FlyToItsOwnPlaceEndsAtOnceWithoutPoseOrChainWait) {
  MakeFight({2, 2}, {0, -6});
  auto* a = boss->GetComponent<D::MoveA>();
  // The chain lock is on, yet a flight to the boss's own place still ends at once, so the distance
  // is checked before the lock is waited for.
  boss->hasChain = true;
  Engine::RoutineHandle h = a->StartCoroutine(a->Fly(Vec2{2, 2}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(boss->animator->GetBool("Fly"));

  // Elsewhere it waits for the chain, then flies at flySpeed, facing its way.
  h = a->StartCoroutine(a->Fly(Vec2{-3, 2}));
  Seconds(0.5f);
  EXPECT_FALSE(boss->animator->GetBool("Fly"));
  boss->hasChain = false;
  float t0 = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return boss->animator->GetBool("Fly"); }, 0.05f));
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Left);
  EXPECT_FLOAT_EQ(boss->flip->localScale().x, 1);
  ASSERT_TRUE(Until([&] { return !h.IsRunning(); }, 3));
  // The flight from x = 2 to x = -3 covers 5 units, so it takes 5 / flySpeed seconds.
  EXPECT_NEAR(Engine::Time::time() - t0, 5 / boss->flySpeed, 0.07f);
  EXPECT_NEAR(boss->Position().x, -3, 1e-4f);
  EXPECT_FALSE(boss->animator->GetBool("Fly"));

  a->Face(0);
  EXPECT_EQ(boss->face, Game::Role::FaceTo::Right) << "0 faces right";
  // The body is drawn facing left: an x scale of 1 shows it facing left and -1 mirrors it to the
  // right.
  EXPECT_FLOAT_EQ(boss->flip->localScale().x, -1);
}

// BodyMode resets the step, so a caller that wants another step must call BodyStep after BodyMode,
// never before it.
TEST_F(BossTest, BodyModeSetsTheModeWithStepZeroAndNothingOnceDead) {
  MakeFight({0, 3}, {0, -6});
  boss->BodyMode(3);
  boss->BodyStep(2);
  EXPECT_EQ(boss->animator->GetInteger("Mode"), 3);
  EXPECT_EQ(boss->animator->GetInteger("Step"), 2);
  boss->BodyMode(4);
  EXPECT_EQ(boss->animator->GetInteger("Step"), 0);
  // The flag is set directly instead of dealing a deadly blow, because a real death would change
  // the mode to 100 and hide whether these two calls were ignored.
  boss->isDead = true;
  boss->BodyMode(1);
  boss->BodyStep(1);
  EXPECT_EQ(boss->animator->GetInteger("Mode"), 4);
  EXPECT_EQ(boss->animator->GetInteger("Step"), 0);
}

TEST_F(BossTest, MoveAFliesToAnAnchorFrontOrBackTowardTheHeroAndEndsWithoutAChainWait) {
  MakeFight({1, 1}, {0, -8});  // off every anchor, so that the flight takes a while
  auto* move = boss->GetComponent<D::MoveA>();
  Force(move);
  // With the lock held through the whole flight, the action could not finish in time if it waited
  // for the chain as Fly does.
  boss->hasChain = true;  // it does not wait for the lock
  Frames(1);
  EXPECT_FALSE(move->bodyNormal->activeSelf());
  EXPECT_NE(move->bodyFront->activeSelf(), move->bodyBack->activeSelf()) << "exactly one flying pose";
  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 6));
  EXPECT_TRUE(move->bodyNormal->activeSelf());
  EXPECT_FALSE(move->bodyFront->activeSelf());
  EXPECT_FALSE(move->bodyBack->activeSelf());
  Vec2 p = boss->Position();
  // The target is not fixed in advance, so the test accepts any of the nine anchors, within a
  // thousandth of a unit.
  bool onAnchor = false;
  for (auto* t : {boss->center.Get(), boss->top.Get(), boss->bottom.Get(), boss->left.Get(), boss->right.Get(),
                  boss->topLeft.Get(), boss->topRight.Get(), boss->bottomLeft.Get(), boss->bottomRight.Get()})
    onAnchor = onAnchor || Vec2::Distance(p, {t->position().x, t->position().y}) < 1e-3f;
  EXPECT_TRUE(onAnchor);
}

}  // namespace
}  // namespace StageDTest
