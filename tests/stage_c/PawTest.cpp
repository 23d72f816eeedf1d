// The paw slam and the paw sweep, and the idle paws that both move.

#include <vector>

#include "StageCFixture.h"
#include "battle/ui/HeroHp.h"
#include "engine/physics/Collider2D.h"
#include "stages/stage_c/AttackA.h"
#include "stages/stage_c/AttackB.h"
#include "stages/stage_c/CatAngry.h"
#include "stages/stage_c/CatHit.h"
#include "stages/stage_c/HandA.h"
#include "stages/stage_c/HandB.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

// Runs the slam and the sweep against a placed hero and follows the idle paws they take over from.
// The slam raises one of two HandA paws and judges the hit as it falls; the sweep swings the HandB
// paws in turn, while the idle HandIdle pair must be back in view at its end. The paws are read
// between time steps, so each wait is chosen to land inside one phase of the movement.
class PawTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, 0});
  }
  int Hp() const { return hud->heroHp->current; }
  /// The slam paw that rose, once the slam has picked one.
  C::HandA* Raised(C::AttackA* slam) const {
    // Only the picked paw is active, so before the pick neither matches and the result is null.
    for (C::HandA* p : {slam->left.Get(), slam->right.Get()})
      if (p->gameObject()->activeInHierarchy()) return p;
    return nullptr;
  }
  Vec2 Under(C::HandA* paw) const { return paw->box->bounds().center; }
};

TEST_F(PawTest, ASlamHitsOnlyAHeroUnderThePawAtTheMomentItFalls) {
  struct Case {
    bool under;
    bool teleporting;
    int lost;
  };
  const Case cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
  auto* slam = cat->GetComponent<C::AttackA>();
  for (const Case& c : cases) {
    // Both are set anew for each case, since the end of a pass changes them and an earlier hit may
    // leave the hero protected.
    hero->incredible = 0;
    hero->isHidden = c.teleporting;
    hero->SetPosition({0, 0});
    int hp = Hp();
    Force(slam);
    float start = Engine::Time::time();
    // 0.5 s falls after the 0.35 s lead-in and before the fall at 1.05 s, so a paw is up and can
    // be identified.
    Seconds(0.5f);
    C::HandA* paw = Raised(slam);
    ASSERT_NE(paw, nullptr);
    EXPECT_TRUE(paw->up->activeSelf());
    // The hero moves under the paw only now. A hit judged by where it stood at the start would
    // miss it.
    if (c.under) hero->SetPosition(Under(paw));
    EXPECT_TRUE(Until([&] { return paw->down->activeSelf(); }, 0.7f)) << "the slam has fallen";
    EXPECT_GT(Engine::Time::time() - start, 1.05f) << "after the 0.35 s lead-in and the 0.7 s raise";
    EXPECT_EQ(hp - Hp(), c.lost);
    // Stepping under the slammed paw afterwards hurts nobody.
    hero->incredible = 0;
    hero->isHidden = false;
    hero->SetPosition(Under(paw));
    int after = Hp();
    Seconds(slam->attackFreeze + 0.2f);
    EXPECT_EQ(Hp(), after);
    EXPECT_FALSE(cat->action);
    EXPECT_FALSE(slam->go->activeSelf());
    Seconds(1.2f);  // the hurt stun ends
  }
}

TEST_F(PawTest, AChainLockDuringTheRaiseHoldsThePawUpUntilItEnds) {
  auto* slam = cat->GetComponent<C::AttackA>();
  Force(slam);
  // 0.6 s lies inside the raise, which runs from 0.35 to 1.05 s. The 2 s that follow reach far
  // beyond its normal end, so only the lock can still hold the paw up.
  Seconds(0.6f);
  cat->hasChain = true;
  Seconds(2);
  C::HandA* paw = Raised(slam);
  ASSERT_NE(paw, nullptr);
  EXPECT_FALSE(paw->down->activeSelf());
  cat->hasChain = false;
  // The raise time is long over, so the paw must fall almost at once and not start a new raise.
  Frames(2);
  EXPECT_TRUE(paw->down->activeSelf());
}

TEST_F(PawTest, ASlamThatFindsTheCatHiddenStillPutsItsPawsAwayAndFreesTheCamera) {
  auto* slam = cat->GetComponent<C::AttackA>();
  // Builds by hand what a slam has to tidy up: its object active, a paw shown and the camera
  // zoomed out. Act then refuses because the cat is hidden, and the cleaning up must happen on
  // that path as well.
  slam->go->SetActive(true);
  slam->left->Show();
  // Chosen just before the cat went out of view.
  cat->isHide = true;
  hub->camera->mode = Game::StageCamera::ZoomMode::FullOut;
  cat->action = slam;
  slam->SetEnabled(true);
  slam->Act();
  EXPECT_FALSE(cat->action);
  EXPECT_FALSE(slam->go->activeSelf());
  EXPECT_FALSE(slam->left->gameObject()->activeSelf());
  EXPECT_EQ(hub->camera->mode, Game::StageCamera::ZoomMode::Normal);
}

TEST_F(PawTest, AnEnragedCatSweepsThreeTimesOnAlternatePawsFasterAndPutsItsIdlePawsBack) {
  struct Case {
    bool crazy;
    int sweeps;
    float length;
  };
  // The enraged sweep takes 0.7 of the normal time: 0.3 x 0.7 = 0.21 s.
  const Case cases[] = {{false, 1, 0.3f}, {true, 3, 0.21f}};
  auto* sweep = cat->GetComponent<C::AttackB>();
  for (const Case& c : cases) {
    cat->crazy = c.crazy;
    hero->SetPosition({0, -6});  // out of reach
    Force(sweep);
    std::vector<const C::HandB*> order;
    std::vector<float> lengths;
    bool was[2] = {false, false};
    float began[2] = {0, 0};
    bool angryShown = false;
    Until(
        [&] {
          const C::HandB* paws[2] = {sweep->left.Get(), sweep->right.Get()};
          for (int i = 0; i < 2; ++i) {
            bool now = paws[i]->isSwing;
            // Compares each paw with its state one frame earlier: a change to swinging stores the
            // paw and its start time, a change back stores the length. Both are seen only on frame
            // borders, hence the 0.04 s tolerance below.
            if (now && !was[i]) {
              order.push_back(paws[i]);
              began[i] = Engine::Time::time();
            }
            if (!now && was[i]) lengths.push_back(Engine::Time::time() - began[i]);
            was[i] = now;
          }
          // Remembered once seen, because the angry face may already be gone when the action ends.
          angryShown = angryShown || cat->catAngry->gameObject()->activeSelf();
          return !cat->action;
        },
        8);
    ASSERT_EQ(static_cast<int>(order.size()), c.sweeps);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "the paws alternate";
    for (float l : lengths) EXPECT_NEAR(l, c.length, 0.04f);
    EXPECT_EQ(angryShown, c.crazy);
    EXPECT_TRUE(cat->handLeft->gameObject()->activeSelf());
    EXPECT_TRUE(cat->handRight->gameObject()->activeSelf());
    EXPECT_FALSE(sweep->left->gameObject()->activeSelf());
  }
}

TEST_F(PawTest, ASweepHitsAHeroUnderItsArcOnceAndKnocksItAlongItsDirection) {
  auto* sweep = cat->GetComponent<C::AttackB>();
  C::HandB* paw = sweep->left.Get();
  paw->gameObject()->SetActive(true);
  // Straight below the shoulder, where the arm passes half way through its sweep.
  Engine::Vec3 shoulder = paw->transform()->position();
  hero->SetPosition({shoulder.x, shoulder.y - 5});
  Vec2 at = hero->Position();
  int hp = Hp();
  // Swings the paw without the attack around it, so the hit and the push come from the paw itself.
  paw->Swing(1);
  Seconds(0.5f);
  EXPECT_FALSE(paw->isSwing);
  // The arm covers the hero for more than a moment, yet only one point may be lost.
  EXPECT_EQ(hp - Hp(), 1);
  Vec2 moved = hero->Position() - at;
  EXPECT_GT(moved.x, 0.05f) << "pushed along the sweep";
  // A finished sweep rests at angleB until Back returns the arm to angleA.
  EXPECT_NEAR(paw->transform()->localRotation(), paw->angleB, 0.01f);
  paw->Back(1);
  Seconds(0.4f);
  EXPECT_NEAR(paw->transform()->localRotation(), paw->angleA, 0.01f);
}

TEST_F(PawTest, IdlePawsMoveOnlyWhenTheirStyleChangesAndOpenTheirAreaOnlyOnTheTable) {
  C::HandIdle* paw = cat->handLeft.Get();
  Engine::GameObject* area = paw->hit->area->gameObject();
  ASSERT_TRUE(area->activeSelf());
  Engine::Vec3 rest = paw->transform()->localPosition();
  EXPECT_EQ(rest, paw->pointC);
  // The paw already has this style, so the assignment is no change and must not restart the move.
  paw->style = C::HandIdle::Style::OnTable;
  Seconds(0.3f);
  EXPECT_EQ(paw->transform()->localPosition(), rest) << "the same style starts nothing";

  // Checked at 0.15, 0.25 and 0.65 s: the area closes between the first two, well before the whole
  // move is over. On the way back it opens only at the end, so a moving paw cannot be struck too
  // early.
  paw->style = C::HandIdle::Style::UnderTable;
  Seconds(0.15f);
  EXPECT_TRUE(area->activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(area->activeSelf()) << "off after the first 0.2 s leg";
  Seconds(0.4f);
  EXPECT_EQ(paw->transform()->localPosition(), paw->pointA);
  EXPECT_EQ(paw->sorting->sortingOrder, paw->layerUnder);

  paw->style = C::HandIdle::Style::OnTable;
  Seconds(0.45f);
  EXPECT_FALSE(area->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(area->activeSelf()) << "on only at the end of the 0.5 s move";
  EXPECT_EQ(paw->sorting->sortingOrder, paw->layerOutside);
}

}  // namespace
}  // namespace StageCTest
