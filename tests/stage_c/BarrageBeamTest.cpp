// The punch barrage with its falling paws, and the eye beams with their explosions.

#include <cmath>
#include <string>
#include <vector>

#include "StageCFixture.h"
#include "battle/ui/HeroHp.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Spline.h"
#include "foundation/PrefabStore.h"
#include "stages/stage_c/AttackC.h"
#include "stages/stage_c/AttackD.h"
#include "stages/stage_c/BeamBoom.h"
#include "stages/stage_c/BeamPath.h"
#include "stages/stage_c/CatBeam.h"
#include "stages/stage_c/HandC.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

// Checks the punch barrage (AttackC and its HandC paws) and the eye beams (AttackD, its paths,
// lasers and BeamBoom explosions). Some tests force the whole action and watch it frame by frame;
// others call a single calculation such as PunchPoint or SweepTime, or place one copy from the
// cat's store under room->effects. Tuning values are overwritten first, so that expected counts
// and times follow from the numbers in the test. Since PunchPoint also sets barrage->hand, the
// order of its calls matters.
class BarrageBeamTest : public StageCFixture {
 protected:
  void SetUp() override {
    StageCFixture::SetUp();
    MakeFight({0, -6});
  }
};

TEST_F(BarrageBeamTest, TheBarragePunchesAtItsPaceFasterWhenEnragedWhateverItsPointMode) {
  struct Case {
    C::AttackC::Mode mode;
    bool crazy;
    int punches;
  };
  // One punch a second over 3 s: at 1 and 2 s; enraged every 1 / 1.7 s: five punches.
  const Case cases[] = {{C::AttackC::Mode::Random, false, 2}, {C::AttackC::Mode::OneSide, false, 2},
                        {C::AttackC::Mode::Follow, false, 2}, {C::AttackC::Mode::Random, true, 5},
                        {C::AttackC::Mode::OneSide, true, 5}, {C::AttackC::Mode::Follow, true, 5}};
  auto* barrage = cat->GetComponent<C::AttackC>();
  barrage->perSecond = 1;
  barrage->duration = 3;
  hero->incredible = 1e6f;  // the falling paws reach the hero's spot
  floor->next = 1;
  for (const Case& c : cases) {
    barrage->mode = c.mode;
    cat->crazy = c.crazy;
    int punches = 0;
    Force(barrage);
    float start = Engine::Time::time();
    bool held = true;
    Until(
        [&] {
          // The exact comparison is deliberate: a paw matches while its life is still at the full
          // 0.7 and no longer once it has run down, so each paw is counted in one frame.
          for (C::HandC* paw : Effects<C::HandC>())
            if (paw->life == 0.7f) ++punches;  // fresh this frame
          float t = Engine::Time::time() - start;
          // The first and last 0.1 s are left out, since camera and wink change over there. One
          // bad frame in between leaves held false for the rest of the run.
          if (t > 0.1f && t < 2.9f)
            held = held && hub->camera->mode == Game::StageCamera::ZoomMode::FullOut && !cat->shouldWink;
          return !cat->action;
        },
        6);
    EXPECT_EQ(punches, c.punches) << static_cast<int>(c.mode) << (c.crazy ? " enraged" : "");
    EXPECT_TRUE(held) << "full view and no wink while it punches";
    EXPECT_TRUE(cat->shouldWink);
    EXPECT_EQ(cat->handLeft->transform()->localPosition(), cat->handLeft->pointC) << "paws back at rest";
  }
}

TEST_F(BarrageBeamTest, EachModePicksItsPointsAndThePawThatThrowsThem) {
  auto* barrage = cat->GetComponent<C::AttackC>();
  C::HandIdle* left = cat->handLeft.Get();
  C::HandIdle* right = cat->handRight.Get();
  // Follow: across the floor's width at the hero's x.
  struct Follow {
    float heroX;
    float x;
  };
  // The three cases pin both ends and the middle: a hero at 6.5 either way gives a punch at x1 on
  // that side, and the centre gives 0.
  for (Follow f : {Follow{-6.5f, -barrage->x1}, Follow{0, 0}, Follow{6.5f, barrage->x1}}) {
    hero->SetPosition({f.heroX, 0});
    EXPECT_NEAR(barrage->PunchPoint(C::AttackC::Mode::Follow), f.x, 1e-4f);
  }
  // OneSide: from the start side across, the paws 0.15 of the width apart.
  barrage->hand.Reset();
  // With no paw remembered, the first call picks the left and the next the right. Each lands 0.15
  // of the width to its own side of the progress, so at 0.5 they fall at 0.35 and 0.65; with x1 =
  // 4 that is -1.2 and 1.2.
  barrage->toRight = true;
  barrage->percent = 0.5f;
  EXPECT_NEAR(barrage->PunchPoint(C::AttackC::Mode::OneSide), -barrage->x1 + 2 * barrage->x1 * 0.35f, 1e-4f);
  EXPECT_EQ(barrage->hand.Get(), left);
  EXPECT_NEAR(barrage->PunchPoint(C::AttackC::Mode::OneSide), -barrage->x1 + 2 * barrage->x1 * 0.65f, 1e-4f);
  EXPECT_EQ(barrage->hand.Get(), right);
  // Random: the paw on the point's side, even after that paw punched last.
  for (int i = 0; i < 20; ++i) {
    // The left paw is set as the last one before every draw, so a strict alternation, as in
    // OneSide, would fail as soon as a point falls on the left. A point at exactly 0 belongs to
    // the right paw.
    barrage->hand = left;
    float x = barrage->PunchPoint(C::AttackC::Mode::Random);
    EXPECT_EQ(barrage->hand.Get(), x < 0 ? left : right);
    EXPECT_LE(std::fabs(x), barrage->x1);
  }
}

TEST_F(BarrageBeamTest, AFallingPawHitsAHeroInItsWay) {
  Engine::GameObject* copy = Engine::Instantiate(cat->store->Item("AttackC Hand"), room->effects.Get());
  copy->transform()->SetPosition({2, 14, 0});
  copy->SetActive(true);
  hero->SetPosition({2, 6});
  int hp = hud->heroHp->current;
  // Just past the paw's life of 0.7 s, in which it has to cover the 8 units down to the hero.
  Seconds(0.72f);
  EXPECT_EQ(hp - hud->heroHp->current, 1);
  EXPECT_TRUE(Until([&] { return Effects<C::HandC>().empty(); }, 0.2f)) << "gone after its life";
}

TEST_F(BarrageBeamTest, TheSweepTimeShortensInExpertModeAndWhenEnraged) {
  struct Case {
    bool expert, crazy;
    float factor;
  };
  // The two factors multiply: 0.7 * 0.75 = 0.525. A path of 2 s is swept in 1.4 s in expert mode,
  // 1.5 s enraged and 1.05 s with both.
  const Case cases[] = {{false, false, 1}, {true, false, 0.7f}, {false, true, 0.75f}, {true, true, 0.525f}};
  auto* beam = cat->GetComponent<C::AttackD>();
  C::BeamPath* path = beam->beamPaths.front().Get();
  for (const Case& c : cases) {
    data->ExpertMode = c.expert;
    cat->crazy = c.crazy;
    EXPECT_NEAR(beam->SweepTime(path), path->duration * c.factor, 1e-5f);
  }
}

TEST_F(BarrageBeamTest, TheBeamWaitsForItsPoseThenPlacesPairIAtProgressIPlusOneOverBomb) {
  auto* beam = cat->GetComponent<C::AttackD>();
  // Only the straight first path, with explosions that wait long enough to be counted.
  C::BeamPath* path = beam->beamPaths.front().Get();
  path->curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  path->duration = 2;
  beam->beamPaths = {path};
  // The delay is changed on the stored item before anything is copied, so every explosion of both
  // runs inherits it. At 100 s none goes off while the test counts, and the number under effects
  // can only grow.
  cat->store->Item("Beam Boom")->GetComponent<C::BeamBoom>()->delay = 100;
  floor->next = 2;
  // The second run shows that the action starts over cleanly, with its pair counter and eyes back
  // at the beginning.
  for (int run = 0; run < 2; ++run) {
    Force(beam);
    Seconds(beam->perpare + 0.1f);
    EXPECT_TRUE(cat->animator->GetBool("AttackD"));
    EXPECT_FALSE(beam->eyes->activeSelf()) << "the eyes light only at the pose's OnBeam";
    ASSERT_TRUE(Until([&] { return beam->eyes->activeSelf(); }, 1));
    float start = Engine::Time::time();
    std::vector<float> placed;
    size_t count = 0;
    Until(
        [&] {
          size_t n = Effects<C::BeamBoom>().size();
          if (n != count) {
            EXPECT_EQ(n, count + 2) << "a pair at a time";
            // Dividing by the 2 s duration turns time into progress, which equals the curve's
            // value because the curve is linear. Eight pairs are then due at 0.25 s, 0.5 s and so
            // on up to 2 s, the last at the very end of the sweep.
            placed.push_back((Engine::Time::time() - start) / 2);
            count = n;
          }
          return !beam->eyes->activeSelf();
        },
        3);
    ASSERT_EQ(placed.size(), 8u);
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_NEAR(placed[i], static_cast<float>(i + 1) / 8, 0.02f) << "pair " << i;
    EXPECT_EQ(Effects<C::BeamBoom>().size(), 16u);
    Until([&] { return !cat->action; }, 2);
    EXPECT_FALSE(beam->go->activeSelf());
    // With their long delay the explosions would still be there in the second run and spoil its
    // counts. They are destroyed immediately because the loop below waits for childCount to reach
    // 0 within this same frame.
    Engine::Transform* fx = room->effects.Get();
    while (fx->childCount() > 0) Engine::DestroyImmediate(fx->GetChild(0)->gameObject());
  }
}

TEST_F(BarrageBeamTest, ABeamWithoutPathsEndsCancelledWithoutPoseOrSound) {
  auto* beam = cat->GetComponent<C::AttackD>();
  beam->beamPaths.clear();
  floor->next = 2;
  // An action that finishes raises actionCount; the unchanged count is what tells a cancelled beam
  // from a completed one.
  int counted = cat->actionCount;
  Force(beam);
  EXPECT_FALSE(cat->action);
  EXPECT_FALSE(cat->animator->GetBool("AttackD"));
  EXPECT_EQ(cat->actionCount, counted);
}

TEST_F(BarrageBeamTest, AnExplosionWarnsThenHitsAHeroOnItOnceWithoutFalseErrors) {
  std::vector<std::string> errors;
  // Listening starts before the copy is made, so errors raised while the explosion wakes up are
  // collected as well.
  int sub = Engine::Debug::Subscribe([&](const Engine::LogEntry& e) {
    if (e.type == Engine::LogType::Error) errors.push_back(e.message);
  });
  Engine::GameObject* copy = Engine::Instantiate(cat->store->Item("Beam Boom"), room->effects.Get());
  copy->transform()->SetPosition({1, 1, 0});
  copy->SetActive(true);
  auto* boom = copy->GetComponent<C::BeamBoom>();
  hero->SetPosition({1, 1});
  int hp = hud->heroHp->current;
  // Shortly after the delay the warning is showing but the blast is not, and the hero standing on
  // it has lost nothing yet.
  Seconds(boom->delay + 0.05f);
  EXPECT_TRUE(boom->ready->enabled()) << "the warning";
  EXPECT_FALSE(boom->boom->enabled());
  EXPECT_EQ(hud->heroHp->current, hp);
  ASSERT_TRUE(Until([&] { return Effects<C::BeamBoom>().empty(); }, 2));
  EXPECT_EQ(hp - hud->heroHp->current, 1);
  Engine::Debug::Unsubscribe(sub);
  // The first explosion of the battle finds its events' receivers like every later one.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BarrageBeamTest, ALaserPointsAtItsPathAndKeepsItsLengthOnAFlatCat) {
  auto* beam = cat->GetComponent<C::AttackD>();
  C::CatBeam* laser = beam->left.Get();
  C::BeamPath* path = beam->beamPaths.front().Get();
  // The beam, the group of paths and the path itself are all switched on by hand, since no action
  // runs here to do it.
  beam->go->SetActive(true);
  beam->paths->SetActive(true);
  path->gameObject()->SetActive(true);
  laser->path = path->left;
  laser->Set(1);
  Engine::Vec3 end = path->left->GetPoint(1);
  Engine::Vec3 tail = laser->tail->transform()->position();
  EXPECT_NEAR(tail.x, end.x, 1e-3f);
  EXPECT_NEAR(tail.y, end.y, 1e-3f);
  Engine::Vec3 eye = laser->transform()->position();
  float length = Vec2::Distance({end.x, end.y}, {eye.x, eye.y});
  EXPECT_NEAR(laser->laser->size.y, length, 1e-3f);
  // A height scale of 0 flattens the cat. Set(0) now asks for the start of the path, yet the
  // length expected is still the one from Set(1): on a flat cat the laser keeps its last size
  // instead of taking a new one.
  cat->scaler->SetLocalScale({1, 0, 1});
  laser->Set(0);
  EXPECT_NEAR(laser->laser->size.y, length, 1e-3f);
}

}  // namespace
}  // namespace StageCTest
