// The frame of the stage-E battle: the knight's death and the win after it, the entrance with
// its close-up through the stage loader, the stage's colour grading, the shadow's fades and the
// pulsing floor light.

#include "StageEFixture.h"
#include "battle/StageCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/BossEvent.h"
#include "stages/stage_e/MapEFloorLight.h"
#include "stages/stage_e/Stage.h"
#include "stages/stage_e/WalkIn.h"

namespace StageETest {
namespace {

using Engine::Vec2;
namespace E = Game::StageE;
using Zoom = Game::StageCamera::ZoomMode;

// Checks the outer frame of the battle against the simulated clock: a moment is stored as time
// zero, Until steps to the next visible change, and the difference is compared with the schedule.
// MakeDuel puts the knight straight into play for the death and the shadow. MakeStageE is used
// where the entrance or the stage's own settings matter, and there the knight exists only after
// the loader has run. The floor light needs neither and gets just a scene with the arena in it.
class StageTest : public StageEFixture {};

TEST_F(StageTest, TheWinComes835sAfterTheKillingBlowAndTheCameraIsLeftAlone) {
  MakeDuel({0, 3}, {0, -4});
  Enrage();
  Seconds(1.1f);
  Engine::ParticleSystem* particles = knight->crazyParticles.Get();
  ASSERT_TRUE(particles->isPlaying());
  Game::StageCamera* cam = Game::Control::CAM();
  // Taken before the blow, because the death and the win must leave both as they are; they are
  // compared at the end.
  Zoom mode = cam->mode;
  float size = cam->cameraSize;

  // Time zero for the whole death: Step 2 at 4.6 s, Step 3 at 7 s and the win at 8.35 s. Measuring
  // each from here keeps the errors of the single waits from adding up.
  float blow = Engine::Time::time();
  ASSERT_TRUE(knight->Damage(10000));
  // Already set when Damage returns, with no frame in between, long before the stage counts its
  // win.
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  EXPECT_EQ(Mode(), 100);
  ASSERT_TRUE(Until([&] { return Step() == 2; }, 5));
  EXPECT_NEAR(Engine::Time::time() - blow, 0.4f + 4.2f, 0.05f);
  EXPECT_FALSE(knight->crazyRed);
  EXPECT_FALSE(particles->isEmitting());
  ASSERT_TRUE(Until([&] { return Step() == 3; }, 3));
  EXPECT_NEAR(Engine::Time::time() - blow, 7, 0.05f);
  Seconds(0.4f);
  EXPECT_NEAR(knight->bodyShadow->alpha, 0, 1e-4f) << "the ground shadow has faded";
  ASSERT_TRUE(Until([&] { return stage->wins > 0; }, 2));
  EXPECT_NEAR(stage->winAt - blow, 8.35f, 0.05f);
  EXPECT_EQ(stage->wins, 1);
  EXPECT_EQ(cam->mode, mode);
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_FLOAT_EQ(cam->cameraSize, size);
  EXPECT_FALSE(particles->emission.enabled) << "no enraged particles start again after the death";
}

TEST_F(StageTest, TheEntranceSnapsToACloseUpOfTheKnightThatOpensOutAsTheBattleStarts) {
  MakeStageE();
  // The loader works from the next frame on, so there is no boss yet when MakeStageE returns.
  ASSERT_TRUE(Until([&] { return Game::Control::Boss() != nullptr; }, 1));
  auto* k = dynamic_cast<E::Boss*>(Game::Control::Boss());
  ASSERT_NE(k, nullptr);
  // Step() reads through the fixture's pointer, which MakeStageE does not set; without this line
  // it would still be null in the waits below.
  knight = k;
  auto* walk = dynamic_cast<E::WalkIn*>(Game::Control::Stage()->GetComponent<Game::WalkIn>());
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(k->alpha->alpha, 1) << "in plain sight from the start";
  float begun = Engine::Time::time();
  Game::StageCamera* cam = Game::Control::CAM();
  // Kept from before the close-up. The shot may change currentSize only, so cameraSize must still
  // equal this value, and currentSize has to come back near it.
  float framing = cam->cameraSize;

  float entrance = walk->delay + walk->heroDelay + walk->bossDelay;
  ASSERT_TRUE(Until([&] { return Step() == 1; }, entrance + 0.5f));
  float in = Engine::Time::time();
  EXPECT_NEAR(in - begun, entrance, 0.1f);
  EXPECT_EQ(cam->mode, Zoom::BossShot);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_NEAR(cam->currentSize, 5, 0.2f) << "snapped to the close-up";
  EXPECT_FLOAT_EQ(cam->cameraSize, framing) << "the framing's own size is left alone";
  EXPECT_NEAR(Vec2::Distance(Vec2(cam->transform()->localPosition()), k->Position()), 0, 0.05f);

  ASSERT_TRUE(Until([&] { return hub->battleState == Game::BattleState::Play; }, 4));
  // The battle starts within the boss shot: Step is still 1 here, turns 2 at 3.5 s, and the camera
  // is released at 5.5 s, all counted from the snap.
  EXPECT_NEAR(Engine::Time::time() - in, walk->timeToBattle, 0.05f) << "during the first pose";
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(cam->modeFixed) << "the boss shot holds into the battle";
  EXPECT_NEAR(cam->currentSize, framing, 0.5f) << "opened out from the close-up by the time the battle starts";

  ASSERT_TRUE(Until([&] { return Step() == 2; }, 2));
  EXPECT_NEAR(Engine::Time::time() - in, 3.5f, 0.05f);
  ASSERT_TRUE(Until([&] { return !cam->modeFixed; }, 3));
  EXPECT_NEAR(Engine::Time::time() - in, 5.5f, 0.05f);
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(cam->mode, Zoom::Normal);
}

TEST_F(StageTest, TheStageSwitchesTheGradingOffYetTheDarkPhaseStillWritesTheFloorsToneMapper) {
  MakeStageE();
  ASSERT_TRUE(Until([&] { return hub->battleStart; }, 8));
  EXPECT_TRUE(dynamic_cast<E::Stage*>(Game::Control::Stage()));
  EXPECT_FALSE(hub->ppFloor->enabled());
  EXPECT_FALSE(hub->ppRoles->enabled());

  knight = dynamic_cast<E::Boss*>(Game::Control::Boss());
  // Written through Control::Hero, whereas Shield() would go through the fixture's own hero
  // pointer.
  Game::Control::Hero()->incredible = 1e6f;
  Enrage();
  Run(Action<E::AttackG>());
  // The profile holds the values, while hub->ppFloor switches the effect on and off. The dark
  // phase writes to the profile, so its numbers change although the switch stays off.
  auto profile = Game::Control::CAM()->ppFloor;
  ASSERT_TRUE(Until([&] { return profile->colorGrading.settings.tonemapping.neutralWhiteLevel == 8; }, 5));
  EXPECT_FLOAT_EQ(profile->colorGrading.settings.tonemapping.neutralBlackIn, 0.1f);
  EXPECT_FLOAT_EQ(profile->colorGrading.settings.tonemapping.neutralBlackOut, -0.085f);
  EXPECT_FALSE(hub->ppFloor->enabled()) << "still off: only the values change";
}

TEST_F(StageTest, TheShadowFadesOutAndInOnTheBodysEvents) {
  MakeDuel({0, 3}, {0, -4});
  E::BossEvent* events = knight->animator->GetComponent<E::BossEvent>();
  ASSERT_NE(events, nullptr);
  events->ShadowFadeOut();
  // Long enough for the fade-out to finish, so the fade-in is seen to start from 0 and not from a
  // half-faded shadow.
  Seconds(0.35f);
  EXPECT_NEAR(knight->bodyShadow->alpha, 0, 1e-4f);
  events->ShadowFadeIn();
  Seconds(0.35f);
  EXPECT_NEAR(knight->bodyShadow->alpha, 1, 1e-4f);
}

TEST_F(StageTest, TheFloorLightWaitsItsRestThenPulsesAlongItsCurve) {
  MakeScene();
  Engine::GameObject* root = Engine::GameObject::Create("Arena Holder");
  Content::StageE::BuildArena(root->transform());
  E::MapEFloorLight* light = root->GetComponentInChildren<E::MapEFloorLight>();
  ASSERT_NE(light, nullptr);
  Engine::Color before = light->sprite->color;
  float start = light->s;
  // Stops 0.1 s short of the first pulse, which leaves room for frame rounding.
  Seconds(light->rest - 0.1f);
  EXPECT_EQ(light->sprite->color, before) << "its template colour until the first pulse";
  // Halfway through a pulse the curve gives its value there.
  Seconds(0.1f + light->length * 0.4f);
  // The wait above used up the last 0.1 s of the rest and then 40 % of the pulse. The curve is
  // therefore read at 0.4, and its value picks the alpha between low and high.
  float expected = Engine::Mathf::Lerp(light->low, light->high, light->curve.Evaluate(0.4f));
  EXPECT_NEAR(light->sprite->color.a, expected, 0.01f);
  EXPECT_EQ(light->sprite->sharedMaterial(), light->mat) << "its own material";
  EXPECT_NE(light->mat, nullptr);
  // At the end of the pulse the next one is `rest` later.
  Seconds(light->length * 0.6f + 0.05f);
  // With 0.4 and 0.6 of the length waited, plus 0.05 s, the pulse has just ended.
  EXPECT_NEAR(light->s, start + light->length + light->rest, 0.05f);
}

}  // namespace
}  // namespace StageETest
