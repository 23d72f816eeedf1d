// The battle camera: where each zoom mode looks, the locks on its mode, the wipe, the grading and
// the red flash.

#include <gtest/gtest.h>

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/Stage.h"
#include "battle/StageCamera.h"
#include "content/battle_parts/CameraRig.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "support/World.h"

using namespace Engine;
using Game::StageCamera;
using Mode = Game::StageCamera::ZoomMode;

namespace {

class CameraBoss : public Game::Boss {
  ENGINE_COMPONENT(CameraBoss)
};

class CameraStage : public Game::Stage {
  ENGINE_COMPONENT(CameraStage)
  void Start() override {}
};

// A hub with a hero, a boss and the camera rig. The roles stay disabled: only their places count.
class CameraTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    hub = GameObject::Create("Control")->AddComponent<Game::Control>();
    hub->battleState = Game::BattleState::Play;
    GameObject* h = GameObject::Create("Hero");
    hero = h->AddComponent<Game::MyHero::Hero>();
    hero->SetEnabled(false);
    hub->hero = hero;
    GameObject* b = GameObject::Create("Boss");
    boss = b->AddComponent<CameraBoss>();
    boss->SetEnabled(false);
    hub->boss = boss;
    rig = Content::BattleParts::BuildCameraRig();
    hub->cameraSlap = rig.slap;
    hub->cameraShake = rig.shake;
    cam = rig.camera;
    Application::Step(1.f / 60);  // the camera's Start
  }
  void Place(Vec2 heroAt, Vec2 bossAt) {
    hero->transform()->SetPosition({heroAt.x, heroAt.y, 0});
    boss->transform()->SetPosition({bossAt.x, bossAt.y, 0});
  }
  /// The mode's target is `want`; returns the target size.
  float ExpectTarget(Vec3 want) const {
    Vec3 target;
    float size = 0;
    cam->Target(target, size);
    EXPECT_NEAR(target.x, want.x, 1e-4f);
    EXPECT_NEAR(target.y, want.y, 1e-4f);
    EXPECT_EQ(target.z, want.z);
    return size;
  }

  Game::Control* hub = nullptr;
  Game::MyHero::Hero* hero = nullptr;
  CameraBoss* boss = nullptr;
  Content::BattleParts::CameraRig rig;
  StageCamera* cam = nullptr;
};

}  // namespace

TEST_F(CameraTest, RegistersWithTheHubAndGradesItsOwnProfiles) {
  EXPECT_EQ(hub->camera.Get(), cam);
  ASSERT_TRUE(cam->ppFloor);
  ASSERT_TRUE(cam->ppRoles);
  EXPECT_NE(cam->ppFloor, cam->ppRoles);
  auto* floorPp = cam->cameraFloor->GetComponent<PostProcessBehaviour>();
  EXPECT_EQ(floorPp->profile, cam->ppFloor) << "the camera grades the profile its floor camera uses";
}

TEST_F(CameraTest, NormalFramesBothWithinReachAndFollowsTheHeroBeyondIt) {
  struct Case {
    Vec2 hero;
    Vec3 target;
  };
  const Case cases[] = {
      {{9, 0}, {6.3f, 0, -10}},  // 70 % of the way from the boss to the hero
      {{10, 0}, {10, 0, 0}},     // out of reach: the hero alone
      {{0, -3}, {0, -2.1f, -10}},
  };
  for (const Case& c : cases) {
    Place(c.hero, {0, 0});
    EXPECT_EQ(ExpectTarget(c.target), 8.5f);
  }
  Place({9, 0}, {0, 0});
  RunFor(3);
  Vec3 at = rig.root->transform()->localPosition();
  EXPECT_NEAR(at.x, 6.3f, 0.01f);
  EXPECT_NEAR(cam->currentSize, 8.5f, 0.01f);
  EXPECT_NEAR(cam->cameraRoles->orthographicSize, cam->currentSize, 1e-5f) << "every camera shares the size";

  // Without a boss the camera closes in on the hero.
  Place({2, -3}, {0, 0});
  DestroyImmediate(boss->gameObject());
  Vec3 target;
  float size = 0;
  cam->Target(target, size);
  EXPECT_NEAR(target.x, 2, 1e-4f);
  EXPECT_NEAR(target.y, -3, 1e-4f);
  EXPECT_EQ(size, cam->sizeIn);
}

TEST_F(CameraTest, AFramedBossHighAboveTheHeroKeepsItsHeadBelowTheHudAndTheHeroStaysInView) {
  // At size 8.5 the HUD's top band leaves 8.5 x 0.62 = 5.27 above the view's centre; the heads
  // reach 3 above the bosses' positions.
  struct Case {
    const char* what;
    Mode mode;
    Vec2 hero, boss;
    Vec3 target;
  };
  const Case cases[] = {
      {"near: 70 % of the way", Mode::Normal, {0, 0}, {0, 3}, {0, 0.9f, -10}},
      {"side by side: 70 % of the way", Mode::Normal, {-2, 1}, {3, 2}, {-0.5f, 1.3f, -10}},
      {"the boss below: 70 % of the way", Mode::Normal, {0, 4}, {0, -4}, {0, 1.6f, -10}},
      {"far below: raised to the head's room", Mode::Normal, {0, -3}, {0, 6}, {0, 6 + 3 - 5.27f, -10}},
      {"far below and aside: raised, not moved aside", Mode::Normal, {-1, -1}, {2, 5}, {-0.1f, 5 + 3 - 5.27f, -10}},
      {"out of reach: the hero alone", Mode::Normal, {0, -6}, {0, 4}, {0, -6, 0}},
      {"the close view: raised only as far as the hero's feet keep their room", Mode::ZoomIn, {0, -3}, {0, 4},
       {0, -3 - 1 + 4.65f, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->SetMode(c.mode);
    Place(c.hero, c.boss);
    float size = ExpectTarget(c.target);
    EXPECT_GE(c.hero.y - 1, c.target.y - size - 1e-4f) << "the hero's feet stay in view";
  }

  // The rig eases there.
  cam->SetMode(Mode::Normal);
  Place({0, -3}, {0, 6});
  RunFor(3);
  EXPECT_NEAR(rig.root->transform()->localPosition().y, 3.73f, 0.01f);
}

TEST_F(CameraTest, FitSlidesTheViewJustEnoughToShowABoxBetweenTheHudBands) {
  // At size 13 in the 9:16 view: half the width 7.3125, clear from 13 x 0.62 = 8.06 below the
  // centre (above the buttons' band) up to 8.06 above it (below the boss bar's band).
  const float half = 13 * 9.f / 16;
  struct Case {
    const char* what;
    Vec3 min, max;
    Vec2 centre;
  };
  const Case cases[] = {
      {"in view: no slide", {-2, -1, 0}, {2, 4, 0}, {0, 0}},
      {"beyond the right edge", {8, 0, 0}, {10, 2, 0}, {10 - half, 0}},
      {"beyond the left edge", {-10.5f, 0, 0}, {-8, 2, 0}, {-10.5f + half, 0}},
      {"under the top band", {0, 7, 0}, {1, 9.5f, 0}, {0, 9.5f - 8.06f}},
      {"beside the buttons", {0, -10.5f, 0}, {1, -9, 0}, {0, -10.5f + 8.06f}},
      {"taller than the clear height: its bottom shows", {0, -10, 0}, {1, 10, 0}, {0, -10 + 8.06f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 centre = cam->Fit({0, 0}, Bounds::FromMinMax(c.min, c.max), 13);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
  }
}

TEST_F(CameraTest, ModesAimAtTheirTargetsAndSizes) {
  Place({2, -1}, {-3, 4});
  cam->cameraLook = {5, 6, -10};
  cam->cameraSize = 3.3f;
  struct Case {
    Mode mode;
    Vec3 target;
    float size;
  };
  const Case cases[] = {
      // As Normal at sizeIn: the close view cannot show the boss's head clear of the HUD, so the
      // framed point rises as far as the hero's feet keep their room at the bottom.
      {Mode::ZoomIn, {0.5f, -1 - 1 + 4.65f, -10}, 4.65f},
      {Mode::ZoomOut, {0, 0, -10}, 13},
      {Mode::FullOut, {0, 0, -10}, 20},
      {Mode::HeroShot, {2, -1, -10}, 3.3f},
      {Mode::BossShot, {-3, 4, -10}, 3.3f},
      {Mode::ViaScript, {5, 6, -10}, 3.3f},
  };
  for (const Case& c : cases) {
    cam->SetMode(c.mode);
    Vec3 target;
    float size = 0;
    cam->Target(target, size);
    EXPECT_NEAR(Vec3::Distance(target, c.target), 0, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(size, c.size) << static_cast<int>(c.mode);
  }
}

TEST_F(CameraTest, ModeSetterIsIgnoredOnceTheBattleHasEndedButSetModeIsNot) {
  StageCamera::Mode(Mode::ZoomOut);
  EXPECT_EQ(StageCamera::Mode(), Mode::ZoomOut);
  cam->modeFixed = true;
  StageCamera::Mode(Mode::HeroShot);
  cam->SetMode(Mode::HeroShot);
  EXPECT_EQ(cam->mode, Mode::ZoomOut) << "a fixed mode refuses both";
  cam->modeFixed = false;

  for (auto end : {Game::BattleState::Win, Game::BattleState::Lose}) {
    hub->battleState = end;
    StageCamera::Mode(Mode::BossShot);
    EXPECT_EQ(cam->mode, Mode::ZoomOut);
    cam->SetMode(Mode::FullOut);
    EXPECT_EQ(cam->mode, Mode::FullOut);
    cam->SetMode(Mode::ZoomOut);
  }
}

TEST_F(CameraTest, FixedCameraStageKeepsTheScriptedModeWhileTheBattleRuns) {
  auto* stage = GameObject::Create("Stage")->AddComponent<CameraStage>();
  stage->IsFixedCamera = true;
  hub->stage = stage;
  StageCamera::Mode(Mode::Normal);
  Application::Step(1.f / 60);
  EXPECT_EQ(cam->mode, Mode::ViaScript);
  hub->battleState = Game::BattleState::Win;
  cam->SetMode(Mode::BossShot);
  Application::Step(1.f / 60);
  EXPECT_EQ(cam->mode, Mode::BossShot) << "after the battle the death scripts choose";
}

TEST_F(CameraTest, DelayHoldsTheRigStill) {
  Place({9, 0}, {0, 0});
  cam->delay = 0.5f;
  RunFor(0.45f);
  EXPECT_EQ(rig.root->transform()->localPosition(), (Vec3{0, 0, -10}));
  RunFor(0.3f);
  EXPECT_NE(rig.root->transform()->localPosition(), (Vec3{0, 0, -10}));
}

TEST_F(CameraTest, WipeCoversAndOpensAndStaysShownWhenOpen) {
  SpriteRenderer* mask = cam->screenMask.Get();
  auto progress = [mask] { return mask->material()->GetFloat("_Progress"); };
  cam->MaskShow(0);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  EXPECT_EQ(progress(), 1.f);

  cam->MaskHide(1);
  EXPECT_EQ(progress(), 1.f);
  EXPECT_FALSE(mask->gameObject()->activeSelf()) << "hidden at the first step";
  RunFor(0.5f);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  EXPECT_NEAR(progress(), 0.5f, 0.05f);
  RunFor(0.6f);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  EXPECT_EQ(progress(), 0.f);

  cam->MaskShow(0.5f);
  RunFor(0.6f);
  EXPECT_EQ(progress(), 1.f);
  cam->MaskHide(0);
  EXPECT_FALSE(mask->gameObject()->activeSelf());
}

TEST_F(CameraTest, GrayMovesTheFloorSaturationLinearly) {
  cam->Gray(0, 0.3f);
  RunFor(0.15f);
  EXPECT_NEAR(cam->ppFloor->colorGrading.settings.basic.saturation, 0.5f, 0.06f);
  RunFor(0.2f);
  EXPECT_EQ(cam->ppFloor->colorGrading.settings.basic.saturation, 0.f);
  EXPECT_EQ(cam->ppRoles->colorGrading.settings.basic.saturation, 1.f) << "the roles keep their colours";
  cam->Gray(cam->saturation, 0);
  EXPECT_EQ(cam->ppFloor->colorGrading.settings.basic.saturation, 1.f);
}

TEST_F(CameraTest, RedFlashShiftsTheColourFilterByItsCurve) {
  cam->redCurve = AnimationCurve::Constant(0, 1, 1);
  cam->Red(0.6f);
  RunFor(0.3f);
  CameraColorFilter* filter = cam->color_YUV.Get();
  EXPECT_FLOAT_EQ(filter->Y, -0.27f);
  EXPECT_FLOAT_EQ(filter->U, -0.2f);
  EXPECT_FLOAT_EQ(filter->V, 0.36f);

  cam->redCurve = AnimationCurve::Linear(0, 2, 1, 0);  // above 1 at first: clamped
  cam->Red(0.6f);
  Application::Step(1.f / 60);
  EXPECT_FLOAT_EQ(filter->V, 0.36f);
  RunFor(0.7f);
  EXPECT_EQ(filter->Y, 0.f);
  EXPECT_EQ(filter->V, 0.f);
}

TEST_F(CameraTest, SlapAndShakeGoToTheRig) {
  StageCamera::Slap({3, 0}, 0.12f, 0.15f);
  EXPECT_EQ(rig.slap->direction, (Vec2{1, 0}));
  EXPECT_EQ(rig.slap->force, 0.12f);
  EXPECT_EQ(rig.slap->duration, 0.15f);
  StageCamera::Shake(0.35f, 0.3f, 0, 360);
  EXPECT_TRUE(rig.shake->enabled());
  EXPECT_EQ(rig.shake->power, 0.3f);
  RunFor(0.4f);
  EXPECT_FALSE(rig.shake->enabled());
}
