// The role base: the floor test, straight moves and the chain lock, the hit tests, death and the
// per-object slow-down.

#include "BattleFixture.h"
#include "battle/RoleRoutine.h"
#include "foundation/Shake.h"

namespace BattleTest {
namespace {

using Game::BattleState;

/// The plainest role.
class Dummy : public Game::Role {
  // Only GetLag is overridden, so the rest of what these tests exercise is the base class's own
  // behaviour.
  ENGINE_COMPONENT(Dummy)
  Game::TimeLag* GetLag() override { return MakeLag(nullptr); }
};

// Roles are made bare, with a trigger box and nothing else; a test that needs a scaler adds it
// itself. Each test makes the hub before its role.
class RoleTest : public BattleFixture {
 protected:
  Dummy* MakeDummy(Engine::Vec2 at) {
    auto* go = Engine::GameObject::Create("Dummy");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<Dummy>();
    r->box = go->AddComponent<Engine::BoxCollider2D>();
    r->box->SetIsTrigger(true);
    return r;
  }
};

TEST_F(RoleTest, OffTheFloorARoleIsPutOnTheEdgeTowardTheMiddleInTheSameFrame) {
  MakeHub();
  // On the straight line from (15, 5) to the middle, the edge x = 10 is met at two thirds of the
  // distance, so y becomes 5 * 10 / 15, about 3.33.
  Dummy* r = MakeDummy({15, 5});
  Frames(1);
  EXPECT_TRUE(r->isInside);
  EXPECT_NEAR(r->Position().x, 10, 1e-3f);
  EXPECT_NEAR(r->Position().y, 5 * 10.f / 15, 1e-3f);

  // Without insideKeep it may stand outside; the test only reports it.
  r->insideKeep = false;
  r->SetPosition({-30, 0});
  Frames(1);
  EXPECT_FALSE(r->isInside);
  EXPECT_NEAR(r->Position().x, -30, 1e-4f);

  // Far outside with nothing toward the middle (no floor at all): the middle itself.
  r->insideKeep = true;
  floor->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(r->Position(), Engine::Vec2(0, 0));
}

TEST_F(RoleTest, MoveToTweensTheLocalPositionAndAChainLockStopsItWhereItStands) {
  MakeHub();
  Dummy* r = MakeDummy({0, 0});
  r->MoveTo({4, 0}, 1);
  // Half of the second has passed, so half of the 4 units: x = 2.
  Seconds(0.5f);
  EXPECT_NEAR(r->Position().x, 2, 0.1f);
  r->ChainLock(true);
  float held = r->Position().x;
  Seconds(1);
  EXPECT_FLOAT_EQ(r->Position().x, held);
  EXPECT_FALSE(r->coMove.IsRunning());
  r->ChainLock(false);

  // A second move does not stop the first: both run to their ends.
  r->MoveTo({0, 0}, 0.3f);
  // The handle is copied so that the first move can still be watched after MoveTo is called again.
  Engine::RoutineHandle first = r->coMove;
  r->MoveTo({0, 4}, 0.6f);
  EXPECT_TRUE(first.IsRunning());
  Seconds(0.2f);
  EXPECT_TRUE(first.IsRunning());
  // Now 0.7 s have passed, more than either move takes. The longer one writes last, so y ends on
  // its 4.
  Seconds(0.5f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_NEAR(r->Position().y, 4, 1e-3f);

  // Chain-locked before the move: nothing moves at all.
  r->ChainLock(true);
  r->MoveTo({-4, 0}, 0.2f);
  Seconds(0.3f);
  // Had the move run, y would have come down to 0 by now.
  EXPECT_NEAR(r->Position().y, 4, 1e-3f);
}

TEST_F(RoleTest, ChainLockRunsTheScalersShakeOnlyWhileLocked) {
  MakeHub();
  Dummy* r = MakeDummy({0, 0});
  auto* scaler = Engine::GameObject::Create("Scaler", r->transform());
  auto* shake = scaler->AddComponent<Shake>();
  // Starts disabled, so that only the lock can account for it being enabled.
  shake->SetEnabled(false);
  r->scaler = scaler->transform();
  r->ChainLock(true);
  EXPECT_TRUE(r->hasChain);
  EXPECT_TRUE(shake->enabled());
  // Stands for the offset a shake leaves behind. Unlocking has to bring the scaler back to zero,
  // or it would stay out of place.
  scaler->transform()->SetLocalPosition({0.3f, 0.1f, 0});
  r->ChainLock(false);
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(scaler->transform()->localPosition(), Engine::Vec3(0, 0, 0));
}

TEST_F(RoleTest, HitTestsByColliderAndByRay) {
  MakeHub();
  hub->battleState = BattleState::Play;
  Dummy* r = MakeDummy({0, 0});
  auto* blade = Engine::GameObject::Create("Blade");
  // Centres 0.8 apart still overlap; at 3 apart they no longer do.
  blade->transform()->SetPosition({0.8f, 0, 0});
  auto* c = blade->AddComponent<Engine::BoxCollider2D>();
  c->SetIsTrigger(true);
  EXPECT_TRUE(r->Hit(nullptr, c));
  blade->transform()->SetPosition({3, 0, 0});
  EXPECT_FALSE(r->Hit(nullptr, c));

  // The ray starts 5 units to the left. A length of 10 reaches the box, while 4 ends at x = -1,
  // short of it.
  Engine::Ray2D ray({-5, 0}, {1, 0});
  EXPECT_TRUE(r->Hit(nullptr, ray, 10));
  EXPECT_TRUE(Logged("Hit Ray"));
  EXPECT_FALSE(r->Hit(nullptr, ray, 4)) << "too short";

  // Back on top of the role, so each miss below comes from the disabled box or the battle state
  // and not from distance.
  blade->transform()->SetPosition({0, 0, 0});
  r->box->SetEnabled(false);
  EXPECT_FALSE(r->Hit(nullptr, c));
  r->box->SetEnabled(true);
  for (BattleState s : {BattleState::Win, BattleState::Lose}) {
    hub->battleState = s;
    EXPECT_FALSE(r->Hit(nullptr, c));
    EXPECT_FALSE(r->Hit(nullptr, ray, 10));
  }
}

TEST_F(RoleTest, DeadClosesTheStretchOfPlay) {
  MakeHub();
  hub->battleStart = true;
  // The current stretch starts now, with 4 s already counted. Dead adds the 1.5 s that follow,
  // which makes 5.5.
  hub->battleTimer = Engine::Time::time();
  hub->battleUsedTime = 4;
  Seconds(1.5f);
  Dummy* r = MakeDummy({0, 0});
  r->Dead();
  EXPECT_TRUE(r->isDead);
  EXPECT_FALSE(hub->battleStart);
  EXPECT_NEAR(hub->battleUsedTime, 5.5f, 0.02f);
}

TEST_F(RoleTest, FaceSelectsTheFacingOperation) {
  MakeHub();
  Dummy* r = MakeDummy({0, 0});
  using F = Game::Role::FaceTo;
  // The 9 is no facing at all and has to end as Front.
  for (F f : {F::Back, F::Left, F::Right, F::Front, static_cast<F>(9)}) {
    r->Face(f);
    EXPECT_EQ(r->face, f == static_cast<F>(9) ? F::Front : f);
  }
}

TEST_F(RoleTest, ARunningSlowDownHoldsRoleTweensAndEndsOnce) {
  MakeHub();
  Dummy* r = MakeDummy({0, 0});
  Game::TimeLag* lag = r->Lag(0, 0);
  EXPECT_EQ(lag, nullptr) << "the base makes no timer";
  lag = r->GetLag();
  ASSERT_NE(lag, nullptr);
  // A second call must hand out the same timer, or the listener and the duration set below could
  // land on another one.
  EXPECT_EQ(r->GetLag(), lag);
  int finished = 0;
  lag->onFinish.AddListener([&] { ++finished; });
  lag->duration = 0.5f;
  r->MoveTo({4, 0}, 0.5f);
  Seconds(0.4f);
  EXPECT_NEAR(r->Position().x, 0, 1e-4f) << "held while the lag runs";
  // After 1.1 s in all, the 0.5 s hold and the 0.5 s move both fit, so the role has arrived.
  Seconds(0.7f);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(r->Position().x, 4, 1e-3f);
}

}  // namespace
}  // namespace BattleTest
