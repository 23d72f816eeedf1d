// The bats: their contact with the hero, the dash through the hero, the flight to the edge, the
// registry, and what the end of an action does to bats it left flying.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "StageDFixture.h"
#include "bench/Allocations.h"
#include "battle/FrameAnimate.h"
#include "battle/KnockBack.h"
#include "battle/ui/HeroHp.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/AttackC.h"
#include "stages/stage_d/FlyBoss.h"
#include "stages/stage_d/FlyEdge.h"
#include "stages/stage_d/FlyThrough.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
namespace D = Game::StageD;

class BatTest : public StageDFixture {
 protected:
  void SetUp() override {
    StageDFixture::SetUp();
    MakeFight({0, 6}, {2, -3});
    Seconds(1);  // a bat's first contact can come a second into the battle
  }

  /// The bats of `bats` that chase the hero now (dashing at it, not yet near).
  static int Chasing(const std::vector<D::Bat*>& bats) {
    int n = 0;
    for (D::Bat* b : bats)
      if (b && b->flyThrough->enabled() && !b->flyThrough->isDash) ++n;
    return n;
  }
  /// One frame in which the hero, like a player who keeps dodging, jumps to the arena corner
  /// farthest from the bats whenever one of them comes within 3 units.
  void Evade(const std::vector<Engine::Handle<D::Bat>>& bats) {
    auto nearest = [&](Vec2 p) {
      float d = 1e9f;
      for (const auto& h : bats)
        if (h) d = std::min(d, Vec2::Distance(h->Position(), p));
      return d;
    };
    if (nearest(hero->Position()) < 3) {
      Vec2 best = hero->Position();
      for (Vec2 c : {Vec2{-6, -6}, Vec2{6, -6}, Vec2{-6, 6}, Vec2{6, 6}})
        if (nearest(c) > nearest(best)) best = c;
      hero->SetPosition(best);
    }
    Frames(1);
  }
  static std::vector<Engine::Handle<D::Bat>> Handles(const std::vector<D::Bat*>& bats) {
    return {bats.begin(), bats.end()};
  }
};

TEST_F(BatTest, AHarmfulBatHurtsAtMostOnceASecondWithAStopAndAPush) {
  D::Bat* bat = Summon(1)[0];
  bat->transform()->SetPosition({1.8f, -2.6f, 0});  // on the hero, a little to its left
  bat->last = bat->Position();
  int hp = hud->heroHp->current;
  Frames(2);
  EXPECT_EQ(hud->heroHp->current, hp) << "harmless until a behaviour makes it so";

  bat->couldHit = true;
  Frames(1);
  ASSERT_EQ(hud->heroHp->current, hp - 1);
  EXPECT_TRUE(Game::TimeScale::InHitStop());
  auto* knock = hero->GetComponent<KnockBack>();
  ASSERT_NE(knock, nullptr);
  EXPECT_GT(knock->direction.x, 0) << "pushed away from the bat";
  float first = bat->lastHit;
  EXPECT_FLOAT_EQ(first, Engine::Time::time());

  // Even a hero without invulnerability is not hurt again within the second.
  bool again = Until([&] {
    hero->incredible = 0;
    hero->SetPosition({2, -3});
    return hud->heroHp->current < hp - 1;
  }, 1.2f);
  ASSERT_TRUE(again);
  EXPECT_GE(Engine::Time::time() - first, 1 - 1e-3f);
  EXPECT_LT(Engine::Time::time() - first, 1 + 2 * kFrame);
}

TEST_F(BatTest, HarmfulBatsFlyingNearTheHeroAllocateNothingOnASteadyFrame) {
  // Six harmful bats circling the boss, out of the hero's reach: each frame every one of them
  // moves, turns to its motion and checks its contact with the hero.
  std::vector<D::Bat*> bats = Summon(6);
  for (D::Bat* bat : bats) bat->couldHit = true;
  int frame = 0;
  auto fly = [&] {
    for (size_t i = 0; i < bats.size(); ++i) {
      float a = 0.05f * static_cast<float>(frame) + static_cast<float>(i);
      bats[i]->transform()->SetPosition({2 * std::cos(a), 6 + 2 * std::sin(a), 0});
    }
    ++frame;
    long before = bench::threadAllocations;
    Frames(1);
    return bench::threadAllocations - before;
  };
  for (int i = 0; i < 30; ++i) fly();  // the first frames build what the later ones reuse
  long allocations = 0;
  for (int i = 0; i < 120; ++i) allocations += fly();
  EXPECT_EQ(allocations, 0);
  for (D::Bat* bat : bats) EXPECT_FLOAT_EQ(bat->lastHit, 0) << "none came near the hero";
}

TEST_F(BatTest, ATeleportingHeroIsNotHurtByABat) {
  D::Bat* bat = Summon(1)[0];
  bat->transform()->SetPosition({2, -2.6f, 0});
  bat->couldHit = true;
  hero->isHidden = true;
  int hp = hud->heroHp->current;
  Seconds(0.5f);
  EXPECT_EQ(hud->heroHp->current, hp);
  EXPECT_FLOAT_EQ(bat->lastHit, 0) << "a dodge is not a landed hit";
}

TEST_F(BatTest, ADashChasesTheTargetThenFliesStraightAndIsOverAfterItsFourteenthFrame) {
  D::Bat* bat = Summon(1)[0];
  Engine::GameObject* targetGo = Engine::GameObject::Create("Target");
  targetGo->transform()->SetPosition({-4, -4, 0});
  D::FlyThrough* dash = bat->FlyThrough(targetGo->transform());
  EXPECT_TRUE(bat->IsAction());
  ASSERT_TRUE(Until([&] { return dash->isDash; }, 10)) << "it reaches the target";
  EXPECT_TRUE(bat->couldHit);
  EXPECT_EQ(bat->Animate(), "Dash");
  EXPECT_NEAR(bat->direction.Magnitude(), 1, 1e-4f);
  Vec2 p = bat->Position();
  ASSERT_TRUE(Until([&] { return dash->isFinish; }, 2));
  EXPECT_GT(bat->animate->frame, D::FlyThrough::kFinishFrame);
  Frames(1);
  EXPECT_FALSE(bat->couldHit) << "harmless once the dash is over";
  EXPECT_TRUE(bat->IsAction()) << "a dash never ends by itself";
  Vec2 q = bat->Position();
  EXPECT_GT(Vec2::Distance(p, q), 1) << "it flies on in a straight line";
}

TEST_F(BatTest, ADashAtATargetOnTheBatPicksARandomHeading) {
  D::Bat* bat = Summon(1)[0];
  Engine::GameObject* targetGo = Engine::GameObject::Create("Target");
  targetGo->transform()->SetPosition(bat->transform()->position());
  D::FlyThrough* dash = bat->FlyThrough(targetGo->transform());
  Frames(1);
  ASSERT_TRUE(dash->isDash);
  EXPECT_NEAR(bat->direction.Magnitude(), 1, 1e-4f);
  EXPECT_FALSE(std::isnan(bat->Position().x));
}

TEST_F(BatTest, AnEdgeFlightWithStayEndsAtItsPlaceAndWithoutItLoiters) {
  std::vector<D::Bat*> bats = Summon(2);
  D::FlyEdge* stay = bats[0]->FlyEdge();
  stay->Fly(0.25f);
  stay->stay = true;
  D::FlyEdge* loiter = bats[1]->FlyEdge();
  loiter->Fly(0.75f);
  loiter->stay = false;
  ASSERT_TRUE(Until([&] { return !bats[0]->IsAction(); }, 5));
  Engine::Vec3 place = boss->edge->GetPoint(0.25f);
  EXPECT_LT(Vec2::Distance(bats[0]->Position(), {place.x, place.y}), 0.11f);
  Seconds(3);
  EXPECT_TRUE(bats[1]->IsAction()) << "the loiter goes on";
  Engine::Vec3 around = boss->edge->GetPoint(0.75f);
  EXPECT_LT(Vec2::Distance(bats[1]->Position(), {around.x, around.y}), 4);

  // Asked again while it runs, only a new flight starts; it counts as under way again.
  EXPECT_EQ(bats[0]->FlyEdge(), stay);
  stay->Fly(0.5f);
  EXPECT_TRUE(bats[0]->IsAction());
  ASSERT_TRUE(Until([&] { return !bats[0]->IsAction(); }, 5));
  Engine::Vec3 second = boss->edge->GetPoint(0.5f);
  EXPECT_LT(Vec2::Distance(bats[0]->Position(), {second.x, second.y}), 0.11f);
}

TEST_F(BatTest, TheRegistryIgnoresAMissingBatAndPlaysEveryNewOne) {
  boss->batsWorld->Add(nullptr);
  EXPECT_EQ(boss->batsWorld->Count(), 0);
  D::Bat* bat = Summon(1)[0];
  EXPECT_EQ(boss->batsWorld->Count(), 1);
  EXPECT_EQ(bat->transform()->parent(), boss->batsWorld->transform());
  EXPECT_EQ(bat->Animate(), "Fly");
  EXPECT_FALSE(bat->IsAction());
  EXPECT_FALSE(bat->couldHit);
}

TEST_F(BatTest, TheBatDashDrawsItsBatsOnceSoTheSameBatsDashAndGoToTheEdge) {
  std::vector<D::Bat*> bats = Summon(6);
  auto* dash = boss->GetComponent<D::AttackA>();
  Force(dash);
  std::set<D::Bat*> dashed;
  while (boss->action.Get() == dash && Engine::Time::time() < 30) {
    for (D::Bat* b : bats)
      if (b->flyThrough->enabled()) dashed.insert(b);
    Frames(1);
  }
  ASSERT_NE(boss->action.Get(), dash) << "the action ended";
  EXPECT_EQ(dashed.size(), 3u) << "3 of the 6 bats";
  for (D::Bat* b : bats) {
    bool wasDashed = dashed.count(b) > 0;
    EXPECT_EQ(b->flyEdge->isEnd || b->flyEdge->enabled(), wasDashed) << "exactly the bats that dashed went to the edge";
    EXPECT_FALSE(b->couldHit);
  }
}

TEST_F(BatTest, ARingCutShortCirclesOnAndItsSequenceStillScattersTheBatsBeforeTheNextAction) {
  auto* ring = boss->GetComponent<D::AttackC>();
  Force(ring);
  ASSERT_TRUE(Until([&] {
    for (const auto& h : boss->batsWorld->bats)
      if (h->couldHit) return true;
    return false;
  }, 8));
  boss->ActionEnd(false);  // as the chain lock ends an action
  boss->idle = 0;
  boss->timer = 0;
  Frames(1);
  int harmful = 0;
  for (const auto& h : boss->batsWorld->bats)
    if (h->flyBoss->enabled() && h->couldHit) ++harmful;
  EXPECT_GT(harmful, 0) << "an outside end does not stop the ring";
  // The ring's sequence runs on and scatters the bats to the edge, harmless, to loiter there;
  // the boss starts nothing meanwhile.
  ASSERT_TRUE(Until([&] {
    EXPECT_EQ(boss->action.Get(), nullptr);
    for (const auto& h : boss->batsWorld->bats)
      if (!h->flyEdge->enabled()) return false;
    return true;
  }, 8));
  for (const auto& h : boss->batsWorld->bats) {
    EXPECT_FALSE(h->couldHit);
    EXPECT_FALSE(h->flyEdge->stay);
  }
  EXPECT_TRUE(Until([&] { return boss->action.Get() != nullptr; }, 4)) << "then the next action";
}

TEST_F(BatTest, BatsSentToTheEdgeByTheBatDashLoiterThereWhenItEnds) {
  auto* dash = boss->GetComponent<D::AttackA>();
  Force(dash);
  ASSERT_TRUE(Until([&] { return boss->action.Get() != dash; }, 30));
  EXPECT_GT(boss->batsWorld->Count(), 0);
  Seconds(3);
  int loitering = 0;
  for (const auto& h : boss->batsWorld->bats) {
    EXPECT_FALSE(h->couldHit);
    if (h->flyEdge->enabled() && !h->flyEdge->stay && h->IsAction()) ++loitering;
  }
  EXPECT_EQ(loitering, 3) << "the three dashers loiter on the edge";
}

TEST_F(BatTest, TheBatDashWaitsForAChaseAsLongAsItLastsAndEndsOnceTheDashesAreOver) {
  std::vector<D::Bat*> bats = Summon(3);
  auto* dash = boss->GetComponent<D::AttackA>();
  Force(dash);
  ASSERT_TRUE(Until([&] { return Chasing(bats) == 3; }, 10));
  // A hero who keeps dodging for a whole minute: the bats chase on, the action waits.
  float chase = Engine::Time::time() + 60;
  while (Engine::Time::time() < chase) Evade(Handles(bats));
  EXPECT_EQ(boss->action.Get(), dash) << "the action waits for the chase";
  EXPECT_EQ(Chasing(bats), 3);
  EXPECT_FALSE(Mentioned("gave up"));
  // The hero stands: each bat dashes through it, and the action ends its pause after the last.
  float lastOver = -1;
  ASSERT_TRUE(Until([&] {
    bool all = true;
    for (D::Bat* b : bats) all = all && b->flyThrough->isFinish;
    if (all && lastOver < 0) lastOver = Engine::Time::time();
    return boss->action.Get() != dash;
  }, 20));
  ASSERT_GE(lastOver, 0);
  EXPECT_GE(Engine::Time::time() - lastOver, dash->attackFreeze);
  EXPECT_LE(Engine::Time::time() - lastOver, dash->attackFreeze + 0.1f + 3 * kFrame) << "looked at every 0.1 s";
  for (D::Bat* b : bats) EXPECT_TRUE(b->flyEdge->enabled()) << "each dasher went to the edge";
  EXPECT_FALSE(Mentioned("gave up"));
}

TEST_F(BatTest, DashesThatCanNoLongerFinishDoNotHoldTheBatDash) {
  std::vector<D::Bat*> bats = Summon(3);
  std::vector<Engine::Handle<D::Bat>> handles = Handles(bats);
  auto* dash = boss->GetComponent<D::AttackA>();
  Force(dash);
  ASSERT_TRUE(Until([&] { return Chasing(bats) == 3; }, 10));
  for (int i = 0; i < 60; ++i) Evade(handles);
  ASSERT_EQ(Chasing(bats), 3);
  // Mid-chase: one bat is gone, one is given another flight, one loses its target.
  Engine::Destroy(bats[0]->gameObject());
  bats[1]->FlyEdge()->stay = true;
  bats[2]->flyThrough->target.Reset();
  float from = Engine::Time::time();
  ASSERT_TRUE(Until([&] {
    Evade(handles);
    return boss->action.Get() != dash;
  }, 5)) << "the action ended";
  EXPECT_LE(Engine::Time::time() - from, dash->attackFreeze + 0.5f);
  EXPECT_TRUE(bats[2]->flyEdge->enabled()) << "the bat without a target went to the edge";
  EXPECT_FALSE(Mentioned("gave up"));
}

}  // namespace
}  // namespace StageDTest
