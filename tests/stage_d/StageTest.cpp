// Around the fight: the bat lord's death and the win after it, the walk-in with its fog in the
// game's battle scene, the scenery, and the shipped content the actions count on.

#include <cmath>
#include <memory>

#include "StageDFixture.h"
#include "battle/FrameAnimator.h"
#include "battle/StageCamera.h"
#include "content/stage_d/StageDParts.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Global.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/BatFloat.h"
#include "stages/stage_d/BossDie.h"
#include "stages/stage_d/BulletWorld.h"
#include "stages/stage_d/FlyThrough.h"
#include "stages/stage_d/GenerateClouds.h"
#include "stages/stage_d/GrassAnimate.h"
#include "stages/stage_d/GrassAnimator.h"
#include "stages/stage_d/WalkIn.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
namespace D = Game::StageD;
using Zoom = Game::StageCamera::ZoomMode;

class DeathTest : public StageDFixture {};

// Counted from the blow, the body shudders until 0.3 s, reaches step 2 at 2.5 s, bursts at 2.9 s,
// and the stage is won 2 s later, at 4.9 s. The times depend on each other, so moving one stage
// shifts everything after it.
TEST_F(DeathTest, TheBodyShuddersSagsAndBurstsIntoBatsThenTheCameraPullsOutAndTheStageIsWon) {
  MakeFight({1, 2}, {0, -5});
  D::BossDie* die = boss->bossDie.Get();
  float blow = Engine::Time::time();
  // The fixture gives the boss 700 life, so this one blow is deadly. The battle state turns to Win
  // at once, but the stage's own win is reported only after the death sequence.
  ASSERT_TRUE(boss->Damage(10000));
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  Game::StageCamera* cam = Game::Control::CAM();
  EXPECT_EQ(cam->mode, Zoom::BossShot);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_FLOAT_EQ(cam->cameraSize, cam->sizeIn);
  EXPECT_FALSE(boss->batFloat->enabled());
  EXPECT_EQ(boss->animator->GetInteger("Mode"), 100);
  EXPECT_EQ(boss->animator->GetInteger("Step"), 0);

  ASSERT_TRUE(Until([&] { return boss->animator->GetInteger("Step") == 1; }, 1));
  EXPECT_NEAR(Engine::Time::time() - blow, 0.3f, 0.03f);
  ASSERT_TRUE(Until([&] { return boss->animator->GetInteger("Step") == 2; }, 3));
  EXPECT_NEAR(Engine::Time::time() - blow, 2.5f, 0.03f);
  EXPECT_FLOAT_EQ(boss->shadowAlpha->alpha, 0);
  EXPECT_TRUE(die->bats->noise.enabled) << "the bats wander while the body sags";

  // The death clip's burst.
  ASSERT_TRUE(Until([&] { return die->playBubble; }, 2));
  EXPECT_NEAR(Engine::Time::time() - blow, 2.9f, 0.05f);
  // The burst is moved out of the boss and under the stage's effects, so it no longer hangs on the
  // body it came from.
  EXPECT_EQ(die->effect->transform()->parent(), stage->effects.Get());
  EXPECT_TRUE(die->effect->activeSelf());
  EXPECT_FALSE(die->bats->noise.enabled) << "then they fly straight";
  // The camera pulls out one frame after the burst flag is set, not in the same frame.
  Frames(1);
  EXPECT_EQ(cam->mode, Zoom::ZoomOut);
  EXPECT_FLOAT_EQ(cam->cameraSize, cam->sizeOut);

  ASSERT_TRUE(Until([&] { return stage->wins > 0; }, 4));
  EXPECT_NEAR(stage->winAt - blow, 4.9f, 0.06f);
  EXPECT_EQ(stage->wins, 1);
  // The log names DeadBubble only when the clip failed to call it, as the next test shows, so
  // silence here proves that the clip's event came through.
  EXPECT_FALSE(Mentioned("DeadBubble"));
}

// BossDie waits for the clip's event only up to kBubbleWait, then bursts by itself. The win then
// comes at 2.5 s plus that wait plus the usual 2 s.
TEST_F(DeathTest, WithoutTheDeathClipsBurstTheDeathStillEndsInAWin) {
  MakeFight({0, 2}, {0, -5});
  // A body animator whose clips raise no events.
  auto bare = Engine::AnimatorController::Create("Bare");
  // The boss still sets these parameters while it dies, so the bare controller declares them even
  // though its single state has no clip.
  bare->AddInt("Mode").AddInt("Step").AddBool("Fly").AddBool("CallBats");
  bare->AddState("Still", nullptr);
  bare->defaultState = "Still";
  boss->animator->SetController(bare);
  float blow = Engine::Time::time();
  boss->Damage(10000);
  ASSERT_TRUE(Until([&] { return stage->wins > 0; }, 12));
  EXPECT_NEAR(stage->winAt - blow, 2.5f + D::BossDie::kBubbleWait + 2, 0.1f);
  EXPECT_TRUE(Mentioned("never called DeadBubble"));
  EXPECT_TRUE(boss->bossDie->playBubble) << "the burst comes anyway";
}

class WalkInTest : public StageDFixture {
 protected:
  /// The game's own battle scene, up to the frame the walk-in makes the boss.
  void Enter() {
    Content::BuildBattleScene();
    // The fixture's hub now points to the one this scene made, so the tests read the real scene's
    // fog and battle state.
    hub = Game::Control::Share();
    ASSERT_TRUE(Until([&] { return Game::Control::Boss() != nullptr; }, 2));
    boss = dynamic_cast<D::Boss*>(Game::Control::Boss());
    ASSERT_NE(boss, nullptr);
    // The walk-in's times are counted from the frame in which the boss is first found.
    start = Engine::Time::time();
  }
  float start = 0;
};

// Two timelines run side by side. The fog starts at 1 s and is full at 2 s; the boss streaks in at
// 1.7 s and reaches the centre at about 2 s, just as the fog is thickest. Then it comes down with
// beating wings and the battle starts.
TEST_F(WalkInTest, TheBossStreaksAcrossDescendsWithFlappingWingsAndTheFogRollsIn) {
  Enter();
  Engine::Fog2D* fog = hub->fogs.Get();
  ASSERT_NE(fog, nullptr);
  EXPECT_FALSE(fog->enabled());
  Game::StageCamera* cam = Game::Control::CAM();
  EXPECT_EQ(cam->mode, Zoom::ViaScript);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_NEAR(boss->Position().x, -10, 1e-4f);

  // The fog: a second on, it thickens over a second.
  ASSERT_TRUE(Until([&] { return fog->enabled(); }, 2));
  EXPECT_NEAR(Engine::Time::time() - start, 1, 0.03f);
  Seconds(0.5f);
  // Halfway through its one-second fade the fog has half its final density of 0.36.
  EXPECT_NEAR(fog->density, 0.18f, 0.02f);

  // The streak starts once the hero is in (0.5 + 0.2 + 1 s): across the screen in 0.3 s.
  ASSERT_TRUE(Until([&] { return boss->flyBody->activeSelf(); }, 2));
  EXPECT_FLOAT_EQ(boss->alpha->alpha, 1);
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(boss->transform()->localRotation(), -90), 0, 1e-3f);
  float streak = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return !boss->flyBody->activeSelf(); }, 1));
  EXPECT_NEAR(Engine::Time::time() - streak, 0.3f, 0.05f);
  EXPECT_NEAR(boss->Position().x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(fog->density, 0.36f) << "thick 2 s after the walk-in began";
  // It veils the ground and the sky; the roles and their blows keep their own colours.
  EXPECT_NEAR(Engine::ColorTransform::ForCamera(cam->cameraFloor->gameObject()).fogDensity, 0.36f, 1e-4f);
  EXPECT_EQ(Engine::ColorTransform::ForCamera(cam->cameraRoles->gameObject()).fogDensity, 0);
  EXPECT_EQ(Engine::ColorTransform::ForCamera(cam->cameraEnvironment->gameObject()).fogDensity, 0);
  EXPECT_FLOAT_EQ(cam->cameraSize, 15);
  EXPECT_TRUE(boss->wingSound);
  EXPECT_TRUE(boss->animator->GetBool("Fly"));
  Frames(1);
  // The height lies in the mover's local position, while the boss's own position stays on the
  // ground. The mover is back at 0 when the descent is over.
  EXPECT_GT(boss->mover->localPosition().y, 9) << "it comes down from high up";

  ASSERT_TRUE(Until([&] { return hub->battleStart; }, 6));
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_EQ(cam->mode, Zoom::Normal);
  // The battle starts while the wings may still be beating, so the landing is waited for
  // separately and only then are the height and the Fly pose checked.
  ASSERT_TRUE(Until([&] { return !boss->wingSound; }, 2));
  EXPECT_NEAR(boss->mover->localPosition().y, 0, 1e-4f);
  EXPECT_FALSE(boss->animator->GetBool("Fly"));
  EXPECT_TRUE(boss->enabled());
}

TEST_F(WalkInTest, TheFogRoutineLeavesTheFogAloneOnceTheBattleSceneIsGone) {
  Engine::SceneManager::Register("Test/Elsewhere", [] { Engine::GameObject::Create("Nothing"); });
  Enter();
  // A handle rather than a pointer, because the fog is destroyed with its scene and the test has
  // to ask about it afterwards.
  Engine::Handle<Engine::Fog2D> fog = hub->fogs;
  ASSERT_TRUE(Until([&] { return fog && fog->enabled(); }, 2));
  // The fade takes one second, so after 0.3 s the routine is certainly still in the middle of it
  // when the scene goes.
  Seconds(0.3f);  // mid-fade
  int before = Engine::RoutineScheduler::RunningCount();
  Engine::SceneManager::LoadScene("Test/Elsewhere");
  Frames(2);
  EXPECT_FALSE(fog) << "the scene and its fog are gone";
  Seconds(2);  // the fade would have run on here
  // The runner outlives the scene, so the lower count is not down to the runner being gone:
  // routines that were running have ended.
  EXPECT_LT(Engine::RoutineScheduler::RunningCount(), before);
  EXPECT_NE(Coro::Share(), nullptr) << "the persistent runner lives on";
}

class SceneryTest : public StageDFixture {};

TEST_F(SceneryTest, CloudsDriftLeftPastANegativeOutsideAndComeBackOnTheRight) {
  MakeScene();
  Engine::GameObject* prefab = Content::BattleParts::Template("Cloud");
  prefab->AddComponent<Engine::SpriteRenderer>();
  Engine::GameObject* go = Engine::GameObject::Create("Clouds");
  // The object stays inactive until all fields are set, because its components start up when it is
  // activated and would otherwise read the defaults.
  go->SetActive(false);
  auto* gen = go->AddComponent<D::GenerateClouds>();
  gen->prefab = prefab;
  gen->min = gen->max = 3;
  gen->x0 = -5;
  gen->x1 = 5;
  gen->outside = -6;
  go->SetActive(true);
  Frames(1);
  // The sign of outside gives the direction: -6 is negative, so the clouds drift left.
  EXPECT_EQ(gen->direction, -1);
  EXPECT_EQ(gen->cloudNum, 3) << "min equal to max gives min";
  ASSERT_EQ(go->transform()->childCount(), 3);
  Engine::Transform* cloud = go->transform()->children()[0];
  // This puts the cloud just past the limit of -6, so the next frame must take it back to the
  // right, at x1 = 5 or up to 5 units beyond.
  cloud->SetLocalPosition({-6.5f, 1, 0});
  Frames(1);
  EXPECT_GE(cloud->position().x, 5);
  EXPECT_LE(cloud->position().x, 10) << "just outside the side it drifts in from";
  EXPECT_EQ(go->transform()->childCount(), 3) << "recycled, not made anew";
}

// Measured along the (1, 1) diagonal, the tufts lie at 0, 0, about 8.5 and about 28.3. The first
// two are level although they are far apart, the third is reached later than the first, and the
// last is past the 20-unit path.
TEST_F(SceneryTest, AGustCrossesItsPathInFourSecondsAndWakesEveryTuftItPasses) {
  MakeScene();
  Engine::GameObject* field = Engine::GameObject::Create("Grass");
  field->SetActive(false);
  auto* wind = field->AddComponent<D::GrassAnimator>();
  wind->frames = {Engine::Sprite::Box("A", {0.2f, 0.5f}, Engine::Color::Green()), Engine::Sprite::Box("B", {0.3f, 0.5f}, Engine::Color::Green())};
  // The pause of 100 s keeps a second gust from coming during the 4.1 s that are played, so each
  // tuft can be woken only once by the wind.
  wind->min = wind->max = 100;  // one gust only
  std::vector<D::GrassAnimate*> tufts;
  for (Vec2 at : {Vec2{0, 0}, Vec2{-21, 21}, Vec2{6, 6}, Vec2{20, 20}}) {
    Engine::GameObject* t = Engine::GameObject::Create("Tuft", field->transform());
    t->transform()->SetPosition({at.x, at.y, 0});
    auto* tuft = t->AddComponent<D::GrassAnimate>();
    tuft->sprite = t->AddComponent<Engine::SpriteRenderer>();
    tufts.push_back(tuft);
  }
  field->SetActive(true);
  Seconds(4.1f);
  // The front is an unbounded line: however far a tuft lies to the side it is reached, unless it
  // lies beyond the gust's 20-unit path along its direction.
  EXPECT_FALSE(tufts[1]->frame == 0 && tufts[1]->pause && tufts[1]->start == 0) << "far to the side, still woken";
  EXPECT_GT(tufts[0]->start, 0);
  EXPECT_GT(tufts[2]->start, tufts[0]->start);
  // A start of 0 means the tuft was never woken, since waking stores the current time.
  EXPECT_EQ(tufts[3]->start, 0) << "beyond the path";
  EXPECT_TRUE(tufts[0]->pause) << "it sways once and rests";

  // Woken again while it sways, a tuft starts over.
  tufts[0]->AwakeUp();
  Frames(1);
  // This second call comes while the tuft is already swaying. It must reset the start time to now
  // instead of being ignored.
  tufts[0]->AwakeUp();
  EXPECT_FLOAT_EQ(tufts[0]->start, Engine::Time::time());
}

class ContentTest : public StageDFixture {};

TEST_F(ContentTest, TheShippedBatClipsAndDeathClipHaveWhatTheActionsCountOn) {
  // The template is inspected as it is built, without a fight, so the checks cover the content
  // itself and not a copy changed by play.
  Engine::GameObject* holder = Content::BattleParts::Template("Holder");
  Engine::GameObject* original = Content::StageD::BuildBossTemplate(holder->transform());
  auto* boss = original->GetComponent<D::Boss>();
  D::BatsWorld* world = boss->batsWorld.Get();
  ASSERT_NE(world, nullptr);
  for (const char* key : {"Fly", "FlyRed", "Dash", "Beam"}) EXPECT_GT(world->Frames(key), 1) << key;
  // A dash is over after its fourteenth frame; the clip plays once and must get there.
  EXPECT_GT(world->Frames("Dash"), D::FlyThrough::kFinishFrame + 1);
  for (const auto& a : world->animators)
    if (a->key == "Dash") {
      // A looping clip would go back to its first frame, while the dash needs one run through to
      // its finishing frame.
      EXPECT_FALSE(a->loop);
    }
  ASSERT_NE(boss->bulletWorld->animator.Get(), nullptr);
  EXPECT_FALSE(boss->bulletWorld->animator->frames.empty());

  bool bubble = false;
  // Every clip is searched, because the test needs only that some clip raises the event, whichever
  // clip it is.
  for (const auto& clip : boss->animator->runtimeAnimatorController()->animationClips())
    for (const Engine::AnimationEvent& e : clip->events) bubble = bubble || e.functionName == "DeadBubble";
  EXPECT_TRUE(bubble) << "the death sequence waits on it";
  EXPECT_TRUE(boss->animator->runtimeAnimatorController()->Problems().empty());
}

// A dash counts as over only after its fourteenth frame. Cut to 10 frames, the clip can never get
// there, so the action has to notice this, log it and end by itself.
TEST_F(ContentTest, ADashClipTooShortToFinishEndsTheBatDashInsteadOfHanging) {
  MakeFight({0, 4}, {0, -5});
  Seconds(1);
  // The clips are cut before AttackA is started, so its bats never play the full version.
  for (const auto& a : boss->batsWorld->animators)
    if (a->key == "Dash") a->frames.resize(10);
  auto* dash = boss->GetComponent<D::AttackA>();
  Force(dash);
  ASSERT_TRUE(Until([&] { return boss->action.Get() != dash; }, 12));
  EXPECT_TRUE(Mentioned("too few frames"));
}

}  // namespace
}  // namespace StageDTest
