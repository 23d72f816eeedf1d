// The stage around the dog: its entrance through the gate, its death in stone, the cave chains
// and the template's animator.

#include <algorithm>
#include <cmath>
#include <vector>

#include "StageBFixture.h"
#include "battle/StageCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Shake.h"
#include "stages/stage_b/BossDie.h"
#include "stages/stage_b/WalkIn.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

// Runs the stage around the boss: the walk-in through the gate, the chains, the animator's wiring
// and the death that wins the stage. Entrance tests go through the stage loader with Begin, which
// waits for the boss and then fills in the boss, stage and walk-in pointers the tests use.
// Animator and death tests use the plain duel, where the walk-in does not run. Timings are taken
// by polling once per frame, so the checks allow a few hundredths of a second or more.
class StageTest : public StageBFixture {
 protected:
  /// The battle through the loader up to the boss's birth.
  void Begin() {
    MakeCaveBattle();
    ASSERT_TRUE(Until([&] { return Game::Control::Boss() != nullptr; }, 2));
    // Also stored in the fixture's own pointer, which helpers such as BodyAnimator read.
    dog = dynamic_cast<B::Boss*>(Game::Control::Boss());
    ASSERT_NE(dog, nullptr);
    stageB = dynamic_cast<B::Stage*>(Game::Control::Stage());
    ASSERT_NE(stageB, nullptr);
    walk = stageB->GetComponent<B::WalkIn>();
    ASSERT_NE(walk, nullptr);
  }
  /// The stage's win moves the run on to stage C.
  bool Won() const { return data->nextStage == Game::BattleStage::C; }
  B::Stage* stageB = nullptr;
  B::WalkIn* walk = nullptr;
};

TEST_F(StageTest, TheTemplateAnimatorHasAReceiverForEveryEventAndTheNeededParameters) {
  MakeDuel({0, 3}, {0, -3});
  EXPECT_TRUE(BodyAnimator()->MissingEventReceivers().empty());
  EXPECT_TRUE(BodyAnimator()->runtimeAnimatorController()->Problems().empty());
  for (const char* p : {"Mode", "Step", "Walk", "GotHit", "Fall", "Die", "Pose"}) EXPECT_TRUE(BodyAnimator()->HasParameter(p)) << p;
  // The clips every wait of the actions depends on raise their events.
  std::vector<std::string> events;
  // Events are gathered over all clips together, so the check asks that each one is raised
  // somewhere, not in a particular clip.
  for (const auto& clip : BodyAnimator()->runtimeAnimatorController()->animationClips())
    for (const auto& e : clip->events) events.push_back(e.functionName);
  for (const char* e : {"OnWalkOpen", "OnHammerHit", "OnThrow", "OnCounterStart", "OnCounterEnd", "OnReadyDie"})
    EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

TEST_F(StageTest, TheDogStepsDownFromTheGateInFourStepsWhileItsSilhouetteLightens) {
  Begin();
  // Born above the floor, kinematic, its silhouette shown; the hero at the centre.
  EXPECT_NEAR(dog->Position().y, 10.5f, 1e-4f);
  EXPECT_EQ(dog->GetComponent<Engine::Rigidbody2D>()->bodyType(), Engine::RigidbodyType2D::Kinematic);
  EXPECT_NEAR(Vec2::Distance(Game::Control::Hero()->Position(), {0, 0}), 0, 1e-4f);
  Engine::SpriteRenderer* black = dog->walkInBlackBody.Get();
  ASSERT_NE(black, nullptr);
  EXPECT_TRUE(black->gameObject()->activeSelf());

  ASSERT_TRUE(Until([&] { return dog->alpha->alpha > 0.5f; }, 5)) << "the entrance shows the boss";
  float shown = Engine::Time::time();
  Engine::Color32 dark(black->color);
  EXPECT_NEAR(dark.r, 46, 2);
  EXPECT_NEAR(dark.g, 26, 2);
  EXPECT_NEAR(dark.b, 32, 2);
  Engine::GameObject* gate = walk->gate.Get();
  // Four steps of one unit, each over 0.25 s.
  std::vector<float> levels{dog->Position().y};
  std::vector<float> moved;
  float from = -1;
  ASSERT_TRUE(Until(
      [&] {
        float y = dog->Position().y;
        // A step starts on the first frame that finds the boss below its last level; `from` stays
        // at -1 between steps.
        if (y < levels.back() - 1e-4f && from < 0) from = Engine::Time::time();
        // A step ends when the boss rests on a multiple of 0.5 about one unit lower. On the way
        // from 10.5 to 9.5 it may pass 10.0, also such a multiple, but that is only 0.5 down and
        // does not count.
        if (from >= 0 && std::fabs(y - std::round(y * 2) / 2) < 1e-4f && y < levels.back() - 0.99f) {
          moved.push_back(Engine::Time::time() - from);
          levels.push_back(y);
          from = -1;
        }
        return levels.size() == 5;
      },
      5));
  EXPECT_NEAR(levels.back(), 6.5f, 1e-3f);
  for (float m : moved) EXPECT_NEAR(m, 0.25f, 0.04f);
  EXPECT_GT(gate->transform()->localPosition().y, 1) << "the gate rose meanwhile";
  // The silhouette goes white over 2 s, then hides.
  ASSERT_TRUE(Until([&] { return !black->gameObject()->activeSelf(); }, 3));
  // Counted from the frame the boss became visible, not from the last step, so the fade overlaps
  // the walk down.
  EXPECT_NEAR(Engine::Time::time() - shown, 2, 0.1f);
  // The gate closes behind the boss: its layers go behind the roles.
  ASSERT_TRUE(Until([&] { return Game::Control::Share()->battleStart; }, 5));
  // Gives the gate time to come down after the battle has started.
  Seconds(1.5f);
  EXPECT_NEAR(gate->transform()->localPosition().y, 0, 1e-3f);
  for (Engine::TilemapRenderer* r : {walk->gateRender.Get(), walk->frontRender.Get(), walk->coverRender.Get()}) {
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(r->sortingOrder, -1);
  }
  EXPECT_FALSE(walk->gateShake->enabled());
  EXPECT_NEAR(dog->Position().y, 6.5f, 1e-3f) << "where the battle starts";
  EXPECT_TRUE(dog->enabled());
  // Nothing in the battle makes the dog dynamic again.
  EXPECT_EQ(dog->GetComponent<Engine::Rigidbody2D>()->bodyType(), Engine::RigidbodyType2D::Kinematic);
}

TEST_F(StageTest, WithoutAGateShakeTheGateStillOpensAndCloses) {
  Begin();
  // Emptied after Begin, when the walk-in exists, and before the gate has risen.
  walk->gateShake = Engine::Handle<Shake>{};
  // Seeing the gate high up first matters: a gate that never moved would also pass the closing
  // check at height 0.
  ASSERT_TRUE(Until([&] { return walk->gate->transform()->localPosition().y > 3; }, 5));
  ASSERT_TRUE(Until([&] { return Game::Control::Share()->battleStart; }, 5));
  Seconds(1.5f);
  EXPECT_NEAR(walk->gate->transform()->localPosition().y, 0, 1e-3f);
  EXPECT_NEAR(dog->Position().y, 6.5f, 1e-3f);
}

TEST_F(StageTest, TheCaveChainsHangUnderTheEnvironmentCamera) {
  Begin();
  Engine::GameObject* chains = stageB->caveChains.Get();
  ASSERT_NE(chains, nullptr);
  EXPECT_TRUE(chains->activeSelf());
  EXPECT_EQ(chains->transform()->parent(), Game::Control::CAM()->cameraEnvironment->transform());
  // A zero offset from the camera's transform means the chains move along with it.
  EXPECT_EQ(chains->transform()->localPosition(), (Engine::Vec3{0, 0, 0}));
}

TEST_F(StageTest, TheDeadDogWaitsForItsLastFrameTurnsToStoneAndTheStageIsWon) {
  MakeDuel({0, 3}, {0, -3});
  BodyAnimator()->SetEnabled(false);  // the death clip held back
  // Damage equal to the hit points left kills the boss in one blow.
  dog->Damage(hud->bossHp->current);
  EXPECT_TRUE(dog->isDead);
  B::BossDie* die = dog->diePlay.Get();
  ASSERT_TRUE(die->gameObject()->activeSelf());
  EXPECT_EQ(Game::Control::CAM()->Mode(), Game::StageCamera::ZoomMode::BossShot);
  // Twice the length of the death clip, which shows that the stone waits for the event and not for
  // a timer.
  Seconds(2);
  EXPECT_FALSE(die->stone->gameObject()->activeSelf()) << "no stone before the last frame";
  EXPECT_EQ(data->nextStage, Game::BattleStage::B) << "not won yet";
  // Raises by hand the event that the disabled animator would have sent at the end of the clip.
  dog->body->OnReadyDie();
  Frames(2);
  float start = Engine::Time::time();
  ASSERT_TRUE(die->stone->gameObject()->activeSelf());
  Engine::Material* m = die->stone->sharedMaterial().get();
  ASSERT_NE(m, nullptr);
  EXPECT_LT(m->GetFloat("_Progress"), 0.1f);
  Seconds(0.5f);
  // Progress runs from 0 to 1 over one second, so half a second in it should be near 0.5.
  EXPECT_NEAR(m->GetFloat("_Progress"), 0.5f, 0.06f);
  ASSERT_TRUE(Until([&] { return Won(); }, 3));
  EXPECT_NEAR(Engine::Time::time() - start, 2, 0.08f) << "1 s of stone, then 1 s to the win";
  EXPECT_FLOAT_EQ(m->GetFloat("_Progress"), 1);
}

TEST_F(StageTest, WithItsDeathClipTheDogIsStoneAndTheStageWonAboutThreeSecondsAfterTheBlow) {
  MakeDuel({0, 3}, {0, -3});
  float blow = Engine::Time::time();
  dog->Damage(hud->bossHp->current);
  ASSERT_TRUE(Until([&] { return Won(); }, 5));
  // The death clip lasts 1 s; a frame or two of triggers between.
  EXPECT_NEAR(Engine::Time::time() - blow, 3, 0.1f);
  EXPECT_EQ(Game::Control::Share()->battleState, Game::BattleState::Win);
}

}  // namespace
}  // namespace StageBTest
