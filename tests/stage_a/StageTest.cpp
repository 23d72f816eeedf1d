// The frame of the stage-A battle: the boss's death and the win after it, the walk-in through
// the stage loader, the stage's clouds and flames around a defeat and a revive, and the
// short-lived effect.

#include "StageAFixture.h"
#include "battle/FlyCloud.h"
#include "battle/StageCamera.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_a/AttackF_Effect.h"
#include "stages/stage_a/BossDie.h"
#include "stages/stage_a/Stage.h"
#include "stages/stage_a/WalkIn.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;
using Zoom = Game::StageCamera::ZoomMode;

class StageTest : public StageAFixture {};

// The blow and every check up to the corpse's takeover use the boss that MakeFight built; the win
// itself is read from the recording stage, which counts wins and keeps the time of the win.
TEST_F(StageTest, TheWinStarts64sAfterTheDeathBlowWhenTheCorpseHasDissolved) {
  MakeFight({0, 3}, {0, -4});
  float blow = Engine::Time::time();
  // One blow of 10000 kills. No frame runs between it and the checks below, so the Win state, the
  // camera's shot and the howl must all be set within this call.
  ASSERT_TRUE(boss->Damage(10000));
  EXPECT_EQ(hub->battleState, Game::BattleState::Win);
  Game::StageCamera* cam = Game::Control::CAM();
  EXPECT_EQ(cam->mode, Zoom::BossShot);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_FLOAT_EQ(cam->cameraSize, cam->sizeIn);
  A::BossDie* die = boss->diePlay.Get();
  ASSERT_TRUE(die->gameObject()->activeSelf());
  EXPECT_TRUE(boss->body->animator->GetBool("AhWoo")) << "the death howl";

  // The corpse takes over when the howl has raised the eyes' glow to 5; its eye starts from it.
  ASSERT_TRUE(Until([&] { return die->dead->gameObject()->activeSelf(); }, 4));
  // The howl begins with the blow, so the takeover is measured from there and should come after
  // the death's own ahwoo time.
  EXPECT_NEAR(Engine::Time::time() - blow, die->ahwoo, 0.05f);
  EXPECT_FALSE(boss->body->gameObject()->activeSelf()) << "the living body is gone";
  EXPECT_NEAR(die->eye->sharedMaterial()->GetFloat("_Power"), die->redEye, 0.05f);

  ASSERT_TRUE(Until([&] { return stage->wins > 0; }, 4));
  // 6.4 s, give or take the frames on which its two tweens end.
  EXPECT_NEAR(stage->winAt - blow, 6.4f, 0.1f);
  EXPECT_EQ(stage->wins, 1);
  EXPECT_FLOAT_EQ(die->dead->sharedMaterial()->GetFloat("_Progress"), 0) << "the corpse stays";
  EXPECT_FALSE(die->shake->enabled());
  EXPECT_NEAR(die->shadow->color.a, 0, 1e-3f);
}

// These tests reach boss and stage through Game::Control after MakeBattle. The fixture's own boss
// pointer stays null here, since only MakeBoss sets it.
class WalkInTest : public StageAFixture {};

TEST_F(WalkInTest, TheBossLeapsInHowlsAndTheBattleStartsOnTheWalkInsOwnSchedule) {
  MakeBattle();
  ASSERT_TRUE(Until([&] { return Game::Control::Boss() != nullptr; }, 1));
  auto* b = dynamic_cast<A::Boss*>(Game::Control::Boss());
  ASSERT_NE(b, nullptr);
  auto* walk = dynamic_cast<A::WalkIn*>(Game::Control::Stage()->GetComponent<Game::WalkIn>());
  ASSERT_NE(walk, nullptr);
  // Timing starts once the loader has produced the boss, not at MakeBattle, so loading time does
  // not count.
  float begun = Engine::Time::time();
  Frames(1);
  EXPECT_EQ(hub->battleState, Game::BattleState::WalkIn);
  EXPECT_FALSE(b->enabled());
  EXPECT_FLOAT_EQ(b->alpha->alpha, 0) << "hidden until its entrance";

  // The entrance starts after the wipe and the hero: the boss appears where the leap starts.
  float entrance = walk->delay + walk->heroDelay + walk->bossDelay;
  ASSERT_TRUE(Until([&] { return b->alpha->alpha > 0; }, entrance + 0.5f));
  EXPECT_NEAR(Engine::Time::time() - begun, entrance, 0.1f);
  EXPECT_GT(b->Position().y, 6) << "from above the arena";
  Seconds(walk->bossJumpIn + 0.1f);
  EXPECT_NEAR(Vec2::Distance(b->Position(), {0, 3}), 0, 1e-3f) << "landed where it was born";
  // This is about 0.35 s after the landing, with the howl under way. Waiting a further bossAhWoo
  // then passes its end, provided it began within that 0.35 s.
  Seconds(0.25f);
  EXPECT_TRUE(b->body->animator->GetBool("AhWoo"));
  EXPECT_FLOAT_EQ(b->body->redEye, 2.4f);
  EXPECT_EQ(b->GetComponent<Engine::Rigidbody2D>()->bodyType(), Engine::RigidbodyType2D::Dynamic);
  Seconds(walk->bossAhWoo);
  EXPECT_FALSE(b->body->animator->GetBool("AhWoo"));
  EXPECT_FLOAT_EQ(b->body->redEye, 1.4f);

  // The limit is generous: timeToBattle counts from the entrance, and the leap and howl have
  // already used part of it.
  ASSERT_TRUE(Until([&] { return hub->battleState == Game::BattleState::Play; }, walk->timeToBattle));
  EXPECT_NEAR(Engine::Time::time() - begun, entrance + walk->timeToBattle, 0.1f);
  EXPECT_TRUE(b->enabled());
  EXPECT_TRUE(hub->battleStart);
}

TEST_F(WalkInTest, ADefeatStopsTheCloudsAndFlamesAndARevivePlaysThemAgain) {
  MakeBattle();
  ASSERT_TRUE(Until([&] { return hub->battleStart; }, 8));
  auto* s = dynamic_cast<A::Stage*>(Game::Control::Stage());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->flyFlame->isPlaying());
  EXPECT_TRUE(s->flyCloud->mover->gameObject()->activeSelf());
  // Lose and Revive are called directly and checked without running a frame, so both must switch
  // the flames and clouds before returning.
  s->Lose();
  EXPECT_EQ(hub->battleState, Game::BattleState::Lose);
  EXPECT_FALSE(s->flyFlame->isPlaying());
  EXPECT_FALSE(s->flyCloud->mover->gameObject()->activeSelf());
  s->Revive();
  EXPECT_TRUE(s->flyFlame->isPlaying());
  EXPECT_TRUE(s->flyCloud->mover->gameObject()->activeSelf());
}

TEST_F(StageTest, TheShortEffectGoesAfterItsTimeAndStaysWhileThePauseHoldsTime) {
  MakeArena();
  // The handle tests false once the effect is destroyed, which lets the test ask about it after
  // its end.
  Engine::Handle<A::AttackF_Effect> effect =
      Engine::GameObject::Create("Effect", stage->effects.Get())->AddComponent<A::AttackF_Effect>();
  // Alive at 0.45 s and gone at 0.55 s puts its life at about half a second.
  Seconds(0.45f);
  EXPECT_TRUE(effect);
  Seconds(0.1f);
  EXPECT_FALSE(effect);

  effect = Engine::GameObject::Create("Effect", stage->effects.Get())->AddComponent<A::AttackF_Effect>();
  Game::TimeScale::Pause(true);
  // A second is about twice that life, so an effect whose clock ignored the pause would be gone.
  Seconds(1);
  EXPECT_TRUE(effect);
  Game::TimeScale::Pause(false);
  // Longer than a whole life, so it suffices however little had elapsed before the pause.
  Seconds(0.6f);
  EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace StageATest
