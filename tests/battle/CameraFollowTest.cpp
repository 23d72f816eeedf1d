// The battle camera: where each zoom mode looks, the locks on its mode, the wipe, the grading and
// the red flash.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

// Adds nothing to Game::Boss. It gives the hub a boss to hold, and since SetUp disables it, the
// tests use only its transform.
class CameraBoss : public Game::Boss {
  ENGINE_COMPONENT(CameraBoss)
};

// Start is emptied so that none of the base stage's start work runs. The one test that uses it
// needs no more than the IsFixedCamera flag.
class CameraStage : public Game::Stage {
  ENGINE_COMPONENT(CameraStage)
  void Start() override {}
};

// A hub with a hero, a boss and the camera rig. The roles stay disabled: only their places count.
class CameraTest : public test::HeadlessTest {
 protected:
  // The order matters: the hub and both roles exist before the rig is built, and the closing step
  // runs the camera's Start, so each test begins with a camera that is already registered with the
  // hub.
  void SetUp() override {
    HeadlessTest::SetUp();
    hub = GameObject::Create("Control")->AddComponent<Game::Control>();
    // Play has to be set by hand here, because the static StageCamera::Mode setter refuses changes
    // in Win and Lose and a fixed stage forces its mode only while the battle runs.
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
  // Moves the transforms directly, which works although both components are disabled. Both z
  // values are 0, so a target z of -10 does not come from the roles.
  void Place(Vec2 heroAt, Vec2 bossAt) {
    hero->transform()->SetPosition({heroAt.x, heroAt.y, 0});
    boss->transform()->SetPosition({bossAt.x, bossAt.y, 0});
  }
  /// The mode's target is `want`; returns the target size.
  float ExpectTarget(Vec3 want) const {
    // Asks the camera for its target without stepping, so the easing of the rig plays no part. x
    // and y get a tolerance because they may come from a 0.7 weighting; z is compared exactly, as
    // it is either -10 or 0.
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

// The two profiles must be different objects, or graying the floor would gray the roles as well.
TEST_F(CameraTest, RegistersWithTheHubAndGradesItsOwnProfiles) {
  EXPECT_EQ(hub->camera.Get(), cam);
  ASSERT_TRUE(cam->ppFloor);
  ASSERT_TRUE(cam->ppRoles);
  EXPECT_NE(cam->ppFloor, cam->ppRoles);
  auto* floorPp = cam->cameraFloor->GetComponent<PostProcessBehaviour>();
  EXPECT_EQ(floorPp->profile, cam->ppFloor) << "the camera grades the profile its floor camera uses";
}

// With both roles near, Normal looks at boss + 0.7 * (hero - boss): for the boss at (-3, 4) and
// the hero at (2, -1) that is -3 + 3.5 = 0.5 and 4 - 3.5 = 0.5. A distance of 9 still blends,
// while 10 drops the boss and returns the hero's place with z 0. ZoomIn picks its place the same
// way and changes only the size.
TEST_F(CameraTest, EveryModeAimsAtItsTargetAndSize) {
  cam->cameraLook = {5, 6, -10};
  cam->cameraSize = 3.3f;
  struct Case {
    const char* what;
    Mode mode;
    std::optional<Vec2> hero, boss;  ///< none: the role is gone
    Vec3 target;
    float size;
  };
  const Case cases[] = {
      {"9 apart: 70 % of the way from the boss", Mode::Normal, Vec2{9, 0}, Vec2{0, 0}, {6.3f, 0, -10}, 8.5f},
      {"the boss above and aside", Mode::Normal, Vec2{2, -1}, Vec2{-3, 4}, {0.5f, 0.5f, -10}, 8.5f},
      {"the boss high above", Mode::Normal, Vec2{0, -3}, Vec2{0, 6}, {0, -0.3f, -10}, 8.5f},
      {"10 apart: the hero alone", Mode::Normal, Vec2{10, 0}, Vec2{0, 0}, {10, 0, 0}, 8.5f},
      {"far apart: the hero alone", Mode::Normal, Vec2{0, -6}, Vec2{0, 6}, {0, -6, 0}, 8.5f},
      {"no boss: close on the hero", Mode::Normal, Vec2{2, -3}, std::nullopt, {2, -3, 0}, 4.65f},
      {"neither role: close on the origin", Mode::Normal, std::nullopt, std::nullopt, {0, 0, 0}, 4.65f},
      {"close: as Normal", Mode::ZoomIn, Vec2{2, -1}, Vec2{-3, 4}, {0.5f, 0.5f, -10}, 4.65f},
      {"close and far apart: the hero alone", Mode::ZoomIn, Vec2{12, 0}, Vec2{0, 0}, {12, 0, 0}, 4.65f},
      {"the arena wherever the hero stands", Mode::ZoomOut, Vec2{9.5f, -9.5f}, Vec2{-3, 8}, {0, 0, -10}, 13},
      {"the whole arena", Mode::FullOut, Vec2{2, -1}, Vec2{-3, 4}, {0, 0, -10}, 20},
      {"on the hero", Mode::HeroShot, Vec2{2, -1}, Vec2{-3, 4}, {2, -1, -10}, 3.3f},
      {"on the boss", Mode::BossShot, Vec2{2, -1}, Vec2{-3, 4}, {-3, 4, -10}, 3.3f},
      {"where the script looks", Mode::ViaScript, Vec2{2, -1}, Vec2{-3, 4}, {5, 6, -10}, 3.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A missing role is modelled by clearing the hub's pointer, not by destroying the object.
    // Place then puts it at the origin, which has no effect because the hub no longer refers to
    // it.
    hub->hero = c.hero ? hero : nullptr;
    hub->boss = c.boss ? boss : nullptr;
    Place(c.hero.value_or(Vec2{}), c.boss.value_or(Vec2{}));
    cam->SetMode(c.mode);
    EXPECT_FLOAT_EQ(ExpectTarget(c.target), c.size);
  }
}

// The target is 0.7 * 9 = 6.3 on x with size 8.5, as in the table above. Three seconds bring the
// eased values within 0.01 of it.
TEST_F(CameraTest, TheRigEasesToTheTargetWithEveryCameraAtOneSize) {
  Place({9, 0}, {0, 0});
  RunFor(3);
  Vec3 at = rig.root->transform()->localPosition();
  EXPECT_NEAR(at.x, 6.3f, 0.01f);
  EXPECT_NEAR(at.z, -10, 0.01f);
  EXPECT_NEAR(cam->currentSize, 8.5f, 0.01f);
  for (Camera* c : {cam->cameraFloor.Get(), cam->cameraRoles.Get(), cam->cameraEnvironment.Get()})
    EXPECT_NEAR(c->orthographicSize, cam->currentSize, 1e-5f) << "every camera shares the size";
}

// Two locks are told apart: modeFixed stops both the static setter and SetMode, while the end of
// the battle stops only the static setter.
TEST_F(CameraTest, ModeSetterIsIgnoredOnceTheBattleHasEndedButSetModeIsNot) {
  StageCamera::Mode(Mode::ZoomOut);
  EXPECT_EQ(StageCamera::Mode(), Mode::ZoomOut);
  cam->modeFixed = true;
  StageCamera::Mode(Mode::HeroShot);
  cam->SetMode(Mode::HeroShot);
  EXPECT_EQ(cam->mode, Mode::ZoomOut) << "a fixed mode refuses both";
  // Unlocked before the loop, since SetMode would otherwise be refused there too and hide the
  // effect of the battle state.
  cam->modeFixed = false;

  for (auto end : {Game::BattleState::Win, Game::BattleState::Lose}) {
    hub->battleState = end;
    StageCamera::Mode(Mode::BossShot);
    EXPECT_EQ(cam->mode, Mode::ZoomOut);
    cam->SetMode(Mode::FullOut);
    EXPECT_EQ(cam->mode, Mode::FullOut);
    // Puts ZoomOut back so that the Lose round starts from the same mode as the Win round; with
    // FullOut left in place its first check would fail.
    cam->SetMode(Mode::ZoomOut);
  }
}

// The mode is forced during a step, so each check follows one. Once the state is Win, a step
// leaves BossShot alone.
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

// At 0.45 s the 0.5 s delay is still running and the rig stands exactly where it was built. At
// 0.75 s it has begun to move.
TEST_F(CameraTest, DelayHoldsTheRigStill) {
  Place({9, 0}, {0, 0});
  cam->delay = 0.5f;
  RunFor(0.45f);
  EXPECT_EQ(rig.root->transform()->localPosition(), (Vec3{0, 0, -10}));
  RunFor(0.3f);
  EXPECT_NE(rig.root->transform()->localPosition(), (Vec3{0, 0, -10}));
}

// _Progress is 1 when the screen is covered and 0 when it is open. A zero duration takes effect in
// the call itself, without a step. A timed MaskHide leaves the mask object inactive until the next
// step, then runs 1 to 0 and keeps the object active at the end.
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

// Halfway through 0.3 s the saturation is 0.5. The tolerance of 0.06 allows for one sixtieth of a
// second, which moves it by 0.056.
TEST_F(CameraTest, GrayMovesTheFloorSaturationLinearly) {
  cam->Gray(0, 0.3f);
  RunFor(0.15f);
  EXPECT_NEAR(cam->ppFloor->colorGrading.settings.basic.saturation, 0.5f, 0.06f);
  RunFor(0.2f);
  EXPECT_EQ(cam->ppFloor->colorGrading.settings.basic.saturation, 0.f);
  EXPECT_EQ(cam->ppRoles->colorGrading.settings.basic.saturation, 1.f) << "the roles keep their colours";
  // cam->saturation holds the normal value to return to, and the zero duration applies it without
  // a step.
  cam->Gray(cam->saturation, 0);
  EXPECT_EQ(cam->ppFloor->colorGrading.settings.basic.saturation, 1.f);
}

// A curve value of 1 gives the full shift of -0.27, -0.2 and 0.36, and a value of 0 gives none.
TEST_F(CameraTest, RedFlashShiftsTheColourFilterByItsCurve) {
  cam->redCurve = AnimationCurve::Constant(0, 1, 1);
  cam->Red(0.6f);
  RunFor(0.3f);
  CameraColorFilter* filter = cam->color_YUV.Get();
  EXPECT_FLOAT_EQ(filter->Y, -0.27f);
  EXPECT_FLOAT_EQ(filter->U, -0.2f);
  EXPECT_FLOAT_EQ(filter->V, 0.36f);

  // One step is 1/36 of the 0.6 s flash, where this curve is still about 1.94. Unclamped, V would
  // be near 0.70 instead of 0.36.
  cam->redCurve = AnimationCurve::Linear(0, 2, 1, 0);  // above 1 at first: clamped
  cam->Red(0.6f);
  Application::Step(1.f / 60);
  EXPECT_FLOAT_EQ(filter->V, 0.36f);
  RunFor(0.7f);
  EXPECT_EQ(filter->Y, 0.f);
  EXPECT_EQ(filter->V, 0.f);
}

// The slap direction {3, 0} arrives as a unit vector, so its length does not add to the force. The
// first Shake argument is the duration: 0.35 s is over by 0.4 s, and the shake component has then
// disabled itself.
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
