// The enraged knight's darkened slash phase (attack G): the overlay and the floor camera's tone
// mapper, the vanished knight, the four groups of slashes, and the light coming back however the
// phase ends.

#include <algorithm>
#include <vector>

#include "StageEFixture.h"
#include "battle/FrameAnimate.h"
#include "battle/StageCamera.h"
#include "engine/render/Drawing.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "stages/stage_e/AttackG.h"
#include "stages/stage_e/SlashEffect.h"
#include "stages/stage_e/SlashWorld.h"

namespace StageETest {
namespace {

using Engine::Vec2;
using Game::StageCamera;
namespace E = Game::StageE;

// Drives one enraged knight through its dark phase on the simulated clock and reads the outcome in
// four places: the overlay's alpha, the floor camera's tone mapper, the knight's own visibility
// and the live slashes. StartDark stores the running action in g, which Black and Slashes
// dereference, so a test must set g before it calls them. Tests wait with Until for a visible
// change and measure from there. Some let the phase run out; others cut it short by a kill, an
// ended action or a chain lock, and check what is restored at once and what follows later.
class DarkTest : public StageEFixture {
 protected:
  /// The enraged knight at the centre starting its dark phase.
  E::AttackG* StartDark() {
    MakeDuel({0, 0}, {0, -8});
    // Must come before Run, because a calm knight drops this action. One blow of 75 % of the
    // maximum leaves about 25 %, below the 30 % limit.
    Enrage();
    Shield();
    g = Action<E::AttackG>();
    Run(g);
    return g;
  }

  // Returns a copy, so it has to be called again after every wait.
  Engine::ToneMapperSettings Tone() const { return Game::Control::CAM()->ppFloor->colorGrading.settings.tonemapping; }
  // The white level gets a tolerance ten times wider because it travels 5.6 in the tween, while
  // the black values travel less than 0.1.
  void ExpectTone(float blackIn, float blackOut, float white) const {
    Engine::ToneMapperSettings t = Tone();
    EXPECT_NEAR(t.neutralBlackIn, blackIn, 1e-3f);
    EXPECT_NEAR(t.neutralBlackOut, blackOut, 1e-3f);
    EXPECT_NEAR(t.neutralWhiteLevel, white, 1e-2f);
  }
  float Black() const { return g->world->BlackAlpha(); }
  std::vector<E::SlashEffect*> Slashes() const {
    return g->world->gameObject()->GetComponentsInChildren<E::SlashEffect>();
  }
  bool Current() const { return knight->action.Get() == g; }

  E::AttackG* g = nullptr;
};

TEST_F(DarkTest, ACalmKnightRefusesTheDarkPhase) {
  MakeDuel({0, 0}, {0, -8});
  g = Action<E::AttackG>();
  Run(g);
  EXPECT_FALSE(Current());
  EXPECT_EQ(knight->actCount, 0);
  EXPECT_FALSE(knight->hideFromAttack);
  // Reads through g->world, which therefore has to exist even when the phase was refused.
  EXPECT_FLOAT_EQ(Black(), 0);
}

TEST_F(DarkTest, TheArenaGoesDarkTheKnightVanishesAndTenSlashesStrikeInFourGroups) {
  StartDark();
  StageCamera* cam = Game::Control::CAM();
  ASSERT_TRUE(Until([&] { return Black() > 0; }, 2)) << "the overlay comes after the rush and the raised sword";
  EXPECT_EQ(cam->mode, StageCamera::ZoomMode::ZoomOut);
  EXPECT_TRUE(cam->modeFixed);
  EXPECT_TRUE(knight->CouldAttack()) << "not hidden before the overlay is up";

  // Hidden: the tone mapper goes from normal to dark over 0.25 s while the knight fades out.
  ASSERT_TRUE(Until([&] { return knight->hideFromAttack; }, 1));
  // Time zero for the tween and for the first group. In this frame the body is already swapped for
  // bodyFade, but the tone still has its normal values.
  float hid = Engine::Time::time();
  EXPECT_NEAR(Black(), 1, 1e-4f);
  EXPECT_FALSE(knight->CouldAttack());
  EXPECT_FALSE(knight->body->enabled());
  EXPECT_TRUE(g->bodyFade->gameObject()->activeSelf());
  ExpectTone(0.015f, -0.016f, 2.4f);
  Seconds(0.125f);
  // Halfway, give or take a frame, all three values along one straight line.
  float f = (Tone().neutralWhiteLevel - 2.4f) / (8 - 2.4f);
  // f is the progress worked back from the measured white level: 5.2 gives 2.8 / 5.6 = 0.5, for
  // which the blacks must be 0.0575 and -0.0505 and the knight's alpha 0.5. Taking it from the
  // measurement keeps a frame of jitter out of the checks that follow.
  EXPECT_NEAR(f, 0.5f, 0.08f);
  ExpectTone(0.015f + 0.085f * f, -0.016f - 0.069f * f, 2.4f + 5.6f * f);
  EXPECT_NEAR(knight->alpha->alpha, 1 - f, 0.01f);
  // Makes 0.275 s in all, just past the 0.25 s tween, so the end values must be reached and held.
  Seconds(0.15f);
  ExpectTone(0.1f, -0.085f, 8);
  EXPECT_FLOAT_EQ(knight->alpha->alpha, 0);

  // The groups: 1, 2, 3, 4 slashes, 0.35 s apart, each striking 1 s after it was made.
  std::vector<Engine::Handle<E::SlashEffect>> seen;
  std::vector<float> made, delays;
  // The predicate does the collecting: at each poll it records the slashes not yet known, and it
  // ends the wait once the knight is no longer hidden.
  ASSERT_TRUE(Until([&] {
    for (E::SlashEffect* s : Slashes()) {
      Engine::Handle<E::SlashEffect> h = s;
      // Compared by Handle and not by raw pointer: early slashes are destroyed while this wait
      // still runs, and a reused address would make a new slash look already seen.
      if (std::none_of(seen.begin(), seen.end(), [&](const auto& o) { return o.SameTarget(h); })) {
        seen.push_back(h);
        made.push_back(Engine::Time::time());
        delays.push_back(s->delay);
        EXPECT_LE(Vec2::Distance(s->transform()->position(), Vec2::Zero()), 6 + 1e-4f);
        EXPECT_NEAR(s->transform()->localScale().x, 1.8f, 1e-5f);
      }
    }
    return !knight->hideFromAttack;
  }, 10));
  ASSERT_EQ(made.size(), 10u);
  EXPECT_NEAR(made[0] - hid, 0.25f + 1, 0.05f) << "after the tween and timeMultiple";
  // Index of each group's first slash, the running sum of the sizes before it: 0, 0 + 1, 1 + 2, 3
  // + 3. The last group fills 6 to 9, which makes the ten.
  const size_t firstOf[] = {0, 1, 3, 6};
  for (size_t i = 0; i < 4; ++i) {
    size_t n = i + 1;
    for (size_t j = 0; j < n; ++j) {
      EXPECT_FLOAT_EQ(made[firstOf[i] + j], made[firstOf[i]]) << "a group is made at once";
      EXPECT_NEAR(delays[firstOf[i] + j], 1, 1e-4f);
    }
    if (i > 0) {
      EXPECT_NEAR(made[firstOf[i]] - made[firstOf[i - 1]], 0.35f, 0.03f);
    }
  }

  // The light returns over 0.5 s after the last group's 0.35 s and 2.5 s; then the knight shows.
  float shown = Engine::Time::time();
  // Index 6 is the start of the last group, so the light is back 3.35 s after it.
  EXPECT_NEAR(shown - made[6], 0.35f + 2.5f + 0.5f, 0.06f);
  ExpectTone(0.015f, -0.016f, 2.4f);
  EXPECT_FLOAT_EQ(knight->alpha->alpha, 1);
  EXPECT_TRUE(knight->body->enabled());
  EXPECT_FALSE(g->bodyFade->gameObject()->activeSelf());
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_EQ(cam->mode, StageCamera::ZoomMode::Normal);
  EXPECT_NEAR(Black(), 0, 1e-4f);
  // The knight showing again need not be the end of the action, so that end is awaited before the
  // count is read.
  ASSERT_TRUE(Until([&] { return !Current(); }, 5));
  EXPECT_EQ(knight->actCount, 1);
}

TEST_F(DarkTest, InTheDarkOnlyTheKnightVanishesTheHeroAndTheWarningsAreDrawnOverTheBlack) {
  StartDark();
  ASSERT_TRUE(Until([&] { return knight->hideFromAttack && !Slashes().empty(); }, 4));
  ASSERT_NEAR(Black(), 1, 1e-4f);
  std::vector<const Engine::Renderer*> drawn;
  Engine::RenderSystem::CollectVisible({-20, -20, 40, 40}, drawn);
  // Index in the draw list, where a greater one is taken as painted later and so on top. A
  // renderer that is not in the list gets drawn.size().
  auto place = [&](const Engine::Renderer* r) {
    return static_cast<long>(std::find(drawn.begin(), drawn.end(), r) - drawn.begin());
  };
  long black = place(g->world->black.Get());
  ASSERT_LT(black, static_cast<long>(drawn.size())) << "the overlay is drawn";
  int heroParts = 0;
  for (Engine::SpriteRenderer* r : hero->GetComponentsInChildren<Engine::SpriteRenderer>()) {
    // Without this skip an undrawn part would pass the check below, since its index is beyond the
    // black's.
    if (place(r) == static_cast<long>(drawn.size())) continue;  // switched off or out of view
    ++heroParts;
    EXPECT_GT(place(r), black) << r->name() << " of the hero is drawn under the black";
  }
  EXPECT_GT(heroParts, 0) << "the hero is drawn";
  int warnings = 0;
  for (E::SlashEffect* slash : Slashes())
    for (Engine::SpriteRenderer* r : slash->GetComponentsInChildren<Engine::SpriteRenderer>()) {
      if (place(r) == static_cast<long>(drawn.size())) continue;
      ++warnings;
      EXPECT_GT(place(r), black) << r->name() << " of a slash is drawn under the black";
    }
  EXPECT_GT(warnings, 0) << "the first slash's warning is drawn";
}

TEST_F(DarkTest, InExpertRunsEachGroupStrikesHalfASecondAfterItIsMade) {
  data->ExpertMode = true;
  StartDark();
  ASSERT_TRUE(Until([&] { return !Slashes().empty(); }, 6));
  for (E::SlashEffect* s : Slashes()) EXPECT_NEAR(s->delay, 0.5f, 1e-4f);
}

TEST_F(DarkTest, ASlashHurtsOnceAtItsStrike) {
  StartDark();
  // Undoes the shield from StartDark. With data->incredible at 0 as well, only the slash itself
  // can prevent a second hit.
  hero->incredible = 0;
  data->incredible = 0;
  ASSERT_TRUE(Until([&] { return !Slashes().empty(); }, 6));
  E::SlashEffect* first = Slashes()[0];
  hero->insideCheck = false;
  hero->SetPosition(first->transform()->position());
  int hp = hud->heroHp->current;
  float made = Engine::Time::time();
  ASSERT_TRUE(Until([&] { return hud->heroHp->current < hp; }, 2));
  EXPECT_NEAR(Engine::Time::time() - made, 1 + 0.05f, 0.1f) << "at the first frame of its strike";
  EXPECT_FALSE(first->indicator->gameObject()->activeSelf());
  // Puts the hero back in case the hit moved it, so that the 20 frames test the slash and not a
  // hero who has left its area.
  hero->SetPosition(first->transform()->position());
  Frames(20);
  EXPECT_EQ(hud->heroHp->current, hp - 1) << "once";
  EXPECT_FALSE(first->box->gameObject()->activeSelf());
  Engine::Handle<E::SlashEffect> gone = first;
  Seconds(1.5f);
  EXPECT_FALSE(gone) << "gone a second after its strike";
}

TEST_F(DarkTest, AKillBeforeTheKnightHidesBringsTheLightBack) {
  StartDark();
  StageCamera* cam = Game::Control::CAM();
  ASSERT_TRUE(Until([&] { return Black() > 0.3f; }, 3));
  // The kill has to land in the gap where the overlay is partly up and the knight is not yet
  // hidden.
  ASSERT_FALSE(knight->hideFromAttack);
  knight->Damage(hud->bossHp->current);
  ASSERT_TRUE(knight->isDead);
  Seconds(0.35f);
  EXPECT_NEAR(Black(), 0, 1e-4f) << "the overlay went with the phase";
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_FLOAT_EQ(knight->alpha->alpha, 1);
  EXPECT_TRUE(knight->body->enabled());
  // And it stays light through the death to the win.
  ASSERT_TRUE(Until([&] { return stage->wins == 1; }, 10));
  EXPECT_NEAR(Black(), 0, 1e-4f);
}

TEST_F(DarkTest, AHeroKilledInTheDarkGetsTheToneBackWhenThePhaseIsEnded) {
  StartDark();
  ASSERT_TRUE(Until([&] { return knight->hideFromAttack && Tone().neutralWhiteLevel == 8; }, 4));
  // Set on the bar directly, because the shield from StartDark would stop a hit.
  hud->heroHp->Set(0);
  ASSERT_TRUE(hero->IsDead());
  // The revive ends the boss's action; the sequence may still be dark.
  knight->ActionEnd(false);
  ExpectTone(0.015f, -0.016f, 2.4f);
}

TEST_F(DarkTest, AChainLockFreesTheKnightAndTheCameraAndTheSequenceBringsTheLightBackAfter) {
  StartDark();
  ASSERT_TRUE(Until([&] { return knight->hideFromAttack && Tone().neutralWhiteLevel == 8; }, 4));
  // The chain lock ends the action from outside and holds the knight.
  knight->ActionEnd(false);
  knight->ChainLock(true);
  StageCamera* cam = Game::Control::CAM();
  EXPECT_FALSE(knight->hideFromAttack);
  EXPECT_TRUE(knight->body->enabled());
  EXPECT_FLOAT_EQ(knight->alpha->alpha, 1);
  EXPECT_FALSE(cam->modeFixed);
  EXPECT_EQ(cam->mode, StageCamera::ZoomMode::Normal);
  // The same call left a normal tone in the test with the dead hero; with a living one, the tone
  // stays dark until the sequence can go on.
  ExpectTone(0.1f, -0.085f, 8);
  Seconds(2);
  ExpectTone(0.1f, -0.085f, 8);  // held while chained
  knight->ChainLock(false);
  // 2.5 leaves under 2 % of the way from 8 to 2.4, and by then the overlay must be gone.
  ASSERT_TRUE(Until([&] { return Tone().neutralWhiteLevel < 2.5f; }, 8));
  EXPECT_NEAR(Black(), 0, 1e-4f);
}

}  // namespace
}  // namespace StageETest
