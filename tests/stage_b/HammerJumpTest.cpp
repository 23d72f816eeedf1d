// The hammer slams with their shock rings, and the jump off the screen onto the hero.

#include <cmath>
#include <vector>

#include "StageBFixture.h"
#include "battle/LandCrack.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Slap.h"
#include "stages/stage_b/AttackFJumpUp.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/HammerRing.h"
#include "stages/stage_b/JumpAttack.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

// Follows the hammer slams, their shock rings and the jump, mostly by watching the body animator's
// "Step" value and the effects that appear in the world. Timeline tests force an action and sample
// it once per frame until the boss has no current action. Ring tests skip the action and raise the
// body's hammer event by hand, which spawns a ring at once. Random choices are pinned by setting
// the hammer's chances before the action is forced, except in the test that measures those
// chances.
class HammerJumpTest : public StageBFixture {
 protected:
  void SetUp() override {
    StageBFixture::SetUp();
    data->maxHp = 12;
    data->currentHp = 12;
  }
  /// Every change of the body's "Step" while `done` is false, with its time from now.
  template <class F>
  std::vector<std::pair<int, float>> Steps(F done, float seconds) {
    std::vector<std::pair<int, float>> steps;
    float t0 = Engine::Time::time();
    // No pose has the value -1, so the first sample is recorded whatever it is, even 0.
    int last = -1;
    Until(
        [&] {
          // The change is stored before `done` is asked, so the pose of the last frame makes it
          // into the list.
          if (Step() != last) {
            last = Step();
            steps.push_back({last, Engine::Time::time() - t0});
          }
          return done();
        },
        seconds);
    return steps;
  }
};

TEST_F(HammerJumpTest, TheSlamCountAndTheSlideAreDrawnWithTheirChancesDoubledWhenEnraged) {
  MakeDuel({0, 3}, {0, -3});
  B::HammerAttack* hammer = dog->hammerAttack.Get();
  for (bool crazy : {false, true}) {
    SCOPED_TRACE(crazy ? "enraged" : "calm");
    dog->crazy = crazy;
    int forward = 0, single = 0;
    // With 4000 draws the standard deviation of each share is below 0.008, so the 0.03 allowance
    // is more than three and a half of them.
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
      bool f = false;
      int slams = 0;
      hammer->Draw(f, slams);
      ASSERT_TRUE(slams == 1 || slams == 3);
      forward += f;
      single += slams == 1;
    }
    // The calm chance of 0.5 doubles to 1, so an enraged boss slides on each draw, while a single
    // slam goes from 0.35 to 0.7.
    EXPECT_NEAR(forward / float(kDraws), crazy ? 1.0f : 0.5f, 0.03f);
    EXPECT_NEAR(single / float(kDraws), crazy ? 0.7f : 0.35f, 0.03f);
  }
}

TEST_F(HammerJumpTest, ATripleSlamRunsItsTimelineTurningAboutAndRingingAtEachSlam) {
  MakeDuel({0, 3}, {0, -1});
  B::HammerAttack* hammer = dog->hammerAttack.Get();
  hammer->chanceMulti = 0;    // three slams
  hammer->chanceForward = 0;  // no slide
  hammer->attackFreeze = 0.5f;
  hero->incredible = 1e6f;
  Vec2 at = dog->Position();
  std::vector<Game::Role::FaceTo> faces;
  int rings = 0;
  // A handle, not a raw pointer, because a ring is destroyed between slams and the handle then
  // reads as null.
  Engine::Handle<B::HammerRing> lastRing;
  Force(hammer);
  auto steps = Steps(
      [&] {
        auto now = Effects<B::HammerRing>();
        // Slams are about 2.55 s apart and a ring lives 0.5 s, so a ring that differs from the
        // last one belongs to a new slam.
        if (!now.empty() && now.back() != lastRing.Get()) {
          lastRing = now.back();
          ++rings;
          faces.push_back(dog->face);
          // Mirrored with the boss, at the big size.
          EXPECT_FLOAT_EQ(lastRing->transform()->localScale().x, dog->mover->localScale().x * 2.5f);
        }
        return dog->action.Get() == nullptr;
      },
      12);
  // 2 (1 s), 4 (0.75 s), 2 with a turn (0.8 s), 3 (1 s), 4, 2, 3, 4, then the rest.
  const int expectedSteps[] = {2, 4, 2, 3, 4, 2, 3, 4, 0};
  const float expectedAt[] = {0, 1, 1.75f, 2.55f, 3.55f, 4.3f, 5.1f, 6.1f, 6.85f};
  if (!steps.empty() && steps.front().first == 0) steps.erase(steps.begin());  // before the first pose
  ASSERT_EQ(steps.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(steps[i].first, expectedSteps[i]) << "step " << i;
    // Each wait while chain-locked takes its frame.
    if (i > 0) {
      // Gaps between neighbouring steps are compared instead of absolute times, so small frame
      // delays do not add up. For step 4 the expected gap is 3.55 - 2.55 = 1 s.
      EXPECT_NEAR(steps[i].second - steps[i - 1].second, expectedAt[i] - expectedAt[i - 1], 0.045f) << "step " << i;
    }
  }
  EXPECT_EQ(rings, 3) << "one shock ring per slam";
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_NE(faces[0], faces[1]) << "consecutive slams face alternately";
  EXPECT_NE(faces[1], faces[2]);
  EXPECT_TRUE(hammer->isBig);
  EXPECT_LE(Vec2::Distance(dog->Position(), at), 1e-3f) << "no slide";
  EXPECT_EQ(Mode(), 0);
}

TEST_F(HammerJumpTest, AnEnragedDogSlidesTowardTheHeroBeforeEachSlam) {
  MakeDuel({0, 3}, {5, -2});
  B::HammerAttack* hammer = dog->hammerAttack.Get();
  hero->incredible = 1e6f;
  dog->crazy = true;
  // Doubling a chance of zero still gives zero, so even the enraged boss makes three slams.
  hammer->chanceMulti = 0;
  std::vector<float> gaps;
  float before = Vec2::Distance(dog->Position(), hero->Position());
  Force(hammer);
  int slams = 0, last = Step();
  Until(
      [&] {
        // Only the change into pose 4 counts, since the pose is held over many frames.
        if (Step() != last && Step() == 4) {
          ++slams;
          // This runs frames inside the condition. It is shorter than the 0.75 s that pose 4
          // lasts, so no later pose change is missed.
          Seconds(0.2f);  // the slide lasts 0.15 s
          float d = Vec2::Distance(dog->Position(), hero->Position());
          // Positive when the boss came closer. Each gap is measured from the distance left after
          // the previous slam.
          gaps.push_back(before - d);
          before = d;
        }
        last = Step();
        return dog->action.Get() == nullptr;
      },
      12);
  ASSERT_EQ(slams, 3);
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_GT(gaps[i], 0.5f) << "slid closer before slam " << i;
}

TEST_F(HammerJumpTest, TheRingHurtsAHeroBesideTheSlamOnceAndGoesAfterHalfASecond) {
  MakeDuel({0, 3}, {-2.4f, 3});
  int hp = HeroHp();
  dog->FaceLeft();
  dog->body->OnHammerHit();
  auto rings = Effects<B::HammerRing>();
  ASSERT_EQ(rings.size(), 1u);
  Engine::Handle<B::HammerRing> ring = rings[0];
  float born = Engine::Time::time();
  EXPECT_FALSE(ring->area->enabled()) << "only its own hit frame opens the area";
  Seconds(0.2f);
  EXPECT_EQ(HeroHp(), hp - 1) << "hit at the ring's frame";
  // Takes away the protection gained from the first hit, so only the ring's own rule can prevent a
  // second one.
  hero->incredible = 0;
  Seconds(0.2f);
  EXPECT_EQ(HeroHp(), hp - 1) << "once";
  EXPECT_TRUE(Until([&] { return !ring; }, 1));
  EXPECT_NEAR(Engine::Time::time() - born, 0.5f, 0.05f) << "gone after 0.5 s";

  // A ring whose animation never raises its hit frame hurts nobody.
  dog->body->OnHammerHit();
  Engine::Handle<B::HammerRing> mute = Effects<B::HammerRing>()[0];
  // Without its animator the ring gets no hit event, yet it must still vanish, so its lifetime
  // cannot depend on the animation.
  mute->GetComponent<Engine::Animator>()->SetEnabled(false);
  Seconds(0.6f);
  EXPECT_EQ(HeroHp(), hp - 1);
  EXPECT_FALSE(mute);
}

TEST_F(HammerJumpTest, ARingCentredOnTheBossItselfPushesWithNoForceAndNoNan) {
  MakeDuel({0, 3}, {0, 3.2f});
  dog->body->OnHammerHit();
  auto rings = Effects<B::HammerRing>();
  ASSERT_EQ(rings.size(), 1u);
  B::HammerRing* ring = rings[0];
  // The ring's own area right on the boss: no direction to push along.
  ring->area->transform()->SetPosition({0, 3, 0});
  // The cast holds only while the ring's area is a circle. A radius of 2 around (0, 3) reaches the
  // hero 0.2 units away.
  static_cast<Engine::CircleCollider2D*>(ring->area.Get())->SetRadius(2);
  int hp = HeroHp();
  // Called directly, so the hit happens now, with the area where the test has just put it.
  ring->OnHammerHit();
  EXPECT_EQ(HeroHp(), hp - 1) << "the ring hit";
  Frames(1);
  Vec2 p = hero->Position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
  // The push would spread over several frames, so the position is checked again once it has had
  // time to act.
  Seconds(1);
  p = hero->Position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
  EXPECT_NEAR(Vec2::Distance(p, {0, 3.2f}), 0, 0.05f) << "not pushed";
}

TEST_F(HammerJumpTest, TheJumpFallsWhereTheHeroStoodAsTheFallBeganAndLandsHard) {
  MakeDuel({0, 3}, {-3, -2});
  B::JumpAttack* jump = dog->jumpAttack.Get();
  int hp = HeroHp();
  Slap* slap = hub->cameraSlap.Get();
  Force(jump);
  // Crouch 0.5 s and wait 1 s, then up and away.
  Seconds(1.4f);
  EXPECT_TRUE(dog->box->enabled());
  // Crouch and wait end at 1.5 s; the samples at 1.4 s and 1.6 s lie on either side of the
  // lift-off.
  Seconds(0.2f);
  EXPECT_FALSE(dog->box->enabled()) << "out of reach while away";
  EXPECT_EQ(Effects<B::AttackFJumpUp>().size(), 1u) << "the lift-off's dust";
  Seconds(0.5f);
  EXPECT_NEAR(dog->alpha->alpha, 0, 0.01f) << "off the screen";
  // The hero moves while the dog is away; the fall takes where it stands as it begins.
  hero->SetPosition({4, -4});
  // Pose 4 marks the start of the fall, the moment at which the target is fixed.
  ASSERT_TRUE(Until([&] { return Step() == 4; }, 1.5f));
  Vec2 taken = hero->Position();
  EXPECT_NEAR(Vec2::Distance(dog->Position(), taken), 0, 0.01f);
  hero->SetPosition({4.4f, -4});  // a step aside, still under the landing
  // The crack in the ground serves as the sign of the landing frame.
  ASSERT_TRUE(Until([&] { return !Effects<LandCrack>().empty(); }, 1));
  EXPECT_NEAR(Vec2::Distance(dog->Position(), taken), 0, 0.01f);
  EXPECT_EQ(HeroHp(), hp - 1) << "the landing hit";
  EXPECT_EQ(slap->direction, (Vec2{0, -1}));
  EXPECT_FLOAT_EQ(slap->force, 2);
  EXPECT_NEAR(dog->alpha->alpha, 1, 0.01f);
  EXPECT_FALSE(jump->landArea->gameObject()->activeSelf()) << "only within the landing's frame";
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 2));
  EXPECT_TRUE(dog->box->enabled());
  EXPECT_EQ(dog->mover->localPosition().y, 0);
}

TEST_F(HammerJumpTest, AJumpEndedByTheChainLockMidAirLeavesAVisibleHittableDog) {
  MakeDuel({0, 3}, {-3, -2});
  B::JumpAttack* jump = dog->jumpAttack.Get();
  Force(jump);
  // Waits until the boss is both out of reach and half faded, so that ending the action has a
  // disabled box and a lowered alpha to restore.
  ASSERT_TRUE(Until([&] { return jump->IsAway() && dog->alpha->alpha < 0.5f; }, 3));
  ASSERT_FALSE(dog->box->enabled());
  // What the chain lock does: it ends the action and locks the boss.
  dog->ActionEnd(false);
  dog->ChainLock(true);
  Frames(2);
  EXPECT_TRUE(dog->box->enabled());
  EXPECT_FLOAT_EQ(dog->alpha->alpha, 1);
  EXPECT_FLOAT_EQ(BodyAnimator()->speed, 1);
  EXPECT_EQ(dog->mover->localPosition().y, 0);
  EXPECT_FALSE(jump->IsAway());
  Engine::GameObject* go = Engine::GameObject::Create("Strike");
  go->transform()->SetPosition({dog->Position().x, dog->Position().y + 1, 0});
  auto* strike = go->AddComponent<Engine::BoxCollider2D>();
  strike->SetSize({0.5f, 0.5f});
  strike->SetIsTrigger(true);
  EXPECT_TRUE(dog->Hit(hero, strike)) << "hittable again";
  Seconds(3);
  EXPECT_TRUE(dog->box->enabled()) << "the stopped sequence does not come back";
  EXPECT_FLOAT_EQ(dog->alpha->alpha, 1);
}

}  // namespace
}  // namespace StageBTest
