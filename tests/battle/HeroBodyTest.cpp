// The hero's visible parts as its template builds them: the blink after a hurt, the two head
// flames, the body's sinking and fades, its strike events, the skill outline and the angel wing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/AngelWing.h"
#include "battle/BodyHalf.h"
#include "battle/FadeElement.h"
#include "battle/HeadFlame.h"
#include "battle/HeroBody.h"
#include "battle/HeroOutline.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AlphaGroup.h"
#include "foundation/Extensions.h"
#include "StageFixture.h"

using namespace Engine;
using namespace Game::MyHero;

namespace {

// One frame at 60 frames a second. A single step of it gives new parts their first frame, or lets
// them react to a change made just before.
constexpr float kFrame = 1.f / 60.f;

/// Notes the lowest alpha a group holds once the frame's updates are done, as it is drawn (a
/// fade's own step only comes at the end of the frame).
class DrawnAlpha : public Engine::Component {
  ENGINE_COMPONENT(DrawnAlpha)
  void LateUpdate() override {
    // The group is assigned only after the component has been added, so the check covers the time
    // before that. Sampling in LateUpdate catches a value that one component writes during Update
    // even if another writes over it before the next frame.
    if (group) lowest = std::min(lowest, group->alpha);
  }

  Engine::Handle<AlphaGroup> group;
  // Starts at full alpha, so the minimum can only go down. It is never reset, so each case needs a
  // watcher of its own.
  float lowest = 1;
};

// Works on a hero built from the template inside a bare hub. Tests reach the parts through the
// hero's handles, switch them on or call them directly, then drive time with Application::Step for
// exact frames or RunFor for a span, and read the alphas, materials or flags that result.
class HeroBodyTest : public StageTest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    MakeHub();
    // Needs the hub from MakeHub, and comes before any hero exists, so the parts are in play from
    // their first frame on.
    hub->battleState = Game::BattleState::Play;
  }

  /// A hero from the template, its own component off, after its parts' first frame.
  Hero* StartedHero() {
    // Tests that have to change a part before its first frame call MakeStillHero themselves and
    // step later. Here the parts have already started when the hero is returned.
    Hero* hero = MakeStillHero();
    Application::Step(kFrame);
    return hero;
  }

  // Left flame first, then right. The plain pointers are gathered anew on each call and hold only
  // as long as the hero lives.
  static std::vector<HeadFlame*> Flames(Hero* hero) { return {hero->body->headL.Get(), hero->body->headR.Get()}; }
  static float FlameAlpha(HeadFlame* flame) { return flame->alpha->alpha; }
};

// ---- the blink after a hurt ----

TEST_F(HeroBodyTest, BlinkStepsEveryHalfSecondRoundingHalfStepsToEvenAndEndsSolid) {
  Hero* hero = StartedHero();
  BodyHalf* blink = hero->bodyHalf.Get();
  SpriteRenderer* body = hero->body->sprite.Get();
  // Enabling the component is what starts the blink. Nothing else is called, and it switches
  // itself off at the end.
  blink->SetEnabled(true);
  // Quarter-second frames land exactly on the half steps (timer / swap = 0.5, 1.5, ...): those
  // round to the even step, so the hero shows `a` there, and 4.5 steps (2.25 s) still blinks.
  struct Row {
    float alpha;
    bool blinking;
  };
  // Even steps show 0.4 and odd steps 0.6. With a swap of 0.5 s, 0.75 s is 1.5 steps, which rounds
  // to 2 and gives 0.4. Rounding halves upward would instead give step 1 and 0.6 already at 0.25
  // s.
  const Row rows[] = {
      {0.4f, true},  // 0.25 s: 0.5 steps -> 0
      {0.6f, true},  // 0.50 s: 1
      {0.4f, true},  // 0.75 s: 1.5 -> 2
      {0.4f, true},  // 1.00 s: 2
      {0.4f, true},  // 1.25 s: 2.5 -> 2
      {0.6f, true},  // 1.50 s: 3
      {0.4f, true},  // 1.75 s: 3.5 -> 4
      {0.4f, true},  // 2.00 s: 4
      {0.4f, true},  // 2.25 s: 4.5 -> 4, not past `times`
      {1.f, false},  // 2.50 s: 5, over
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // A quarter is exact in binary, so the summed timer has no rounding error and really lands on
    // the half steps. Frames of 1/60 s would fall slightly to one side of them.
    Application::Step(0.25f);
    SCOPED_TRACE(testing::Message() << "after " << 0.25f * static_cast<float>(i + 1) << " s");
    EXPECT_FLOAT_EQ(hero->alpha->alpha, rows[i].alpha);
    EXPECT_FLOAT_EQ(body->color.a, rows[i].alpha) << "the body shows the blink";
    EXPECT_EQ(blink->enabled(), rows[i].blinking);
  }
}

TEST_F(HeroBodyTest, BlinkHoldsInThePauseAndStartsOverAtTheNextHurt) {
  Hero* hero = StartedHero();
  BodyHalf* blink = hero->bodyHalf.Get();
  blink->SetEnabled(true);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(hero->alpha->alpha, 0.6f);
  Time::setTimeScale(0);
  // Five seconds are twice the length of a whole blink, so a timer running on real time would have
  // ended it here.
  RunFor(5);
  EXPECT_TRUE(blink->enabled()) << "the blink counts game time";
  EXPECT_FLOAT_EQ(hero->alpha->alpha, 0.6f);
  Time::setTimeScale(1);
  // Together with the 0.5 s before the pause this makes 2.5 s. The blink ends once it is past 2.25
  // s, so small errors in the summed frames do not matter.
  RunFor(2);
  EXPECT_FALSE(blink->enabled());
  EXPECT_EQ(hero->alpha->alpha, 1.f);

  blink->SetEnabled(true);
  // One frame is 0.03 steps, which rounds to step 0 and shows 0.4. A timer left over from the last
  // blink would end this one at once.
  Application::Step(kFrame);
  EXPECT_TRUE(blink->enabled()) << "a new hurt blinks from the start";
  EXPECT_FLOAT_EQ(hero->alpha->alpha, 0.4f);
  RunFor(1);
  EXPECT_TRUE(blink->enabled());
}

TEST_F(HeroBodyTest, BlinkEndsSolidEvenWhileAFadeRuns) {
  struct Case {
    const char* name;
    bool switchedOff;  // the blink is switched off instead of running out
  };
  for (const Case& c : {Case{"runs out", false}, Case{"switched off", true}}) {
    SCOPED_TRACE(c.name);
    Hero* hero = StartedHero();
    BodyHalf* blink = hero->bodyHalf.Get();
    AlphaGroup* alpha = hero->alpha.Get();
    auto* drawn = GameObject::Create("Drawn")->AddComponent<DrawnAlpha>();
    drawn->group = alpha;
    blink->SetEnabled(true);
    // Falling from 1 to 0 over 10 s, the fade is at 0.95 after half a second. That is far from the
    // blink's 0.4 and 0.6, so the two cannot be mistaken for each other.
    alpha->FadeTo(1, 0, 10);
    RunFor(0.5f);
    EXPECT_NEAR(alpha->alpha, 0.95f, 0.01f);
    EXPECT_GT(drawn->lowest, 0.9f) << "the blink leaves a running fade alone: no frame shows its steps";
    // Both ways out must leave the same state: alpha 1 and no fade. Switching off is checked
    // without another frame, so the disabling itself has to restore the alpha.
    if (c.switchedOff)
      blink->SetEnabled(false);
    else
      RunFor(2);
    EXPECT_FALSE(blink->enabled());
    EXPECT_EQ(alpha->alpha, 1.f);
    EXPECT_FALSE(alpha->IsFading()) << "the fade is stopped, not only overwritten";
    // A fade that was still alive would pull the alpha below 1 again during this second.
    RunFor(1);
    EXPECT_EQ(alpha->alpha, 1.f);
    EXPECT_EQ(hero->body->sprite->color.a, 1.f);
    // The watcher is an object outside the hero, so it has to be destroyed separately before the
    // next case builds its own pair.
    Destroy(hero->gameObject());
    Destroy(drawn->gameObject());
    Application::Step(kFrame);
  }
}

// ---- the head flames ----

TEST_F(HeroBodyTest, FlameGoesBehindTheHeadOnlyWhileTheHeroLooksUp) {
  Hero* hero = StartedHero();
  using F = Game::Role::FaceTo;
  struct Row {
    F face;
    int order;
  };
  // Back comes before each of the other directions, so every row has to change the order set by
  // the row before. A flame that kept its last order would fail.
  const Row rows[] = {{F::Back, -1}, {F::Left, 0}, {F::Back, -1}, {F::Front, 0}, {F::Back, -1}, {F::Right, 0}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    hero->Face(rows[i].face);
    // The order is read after a frame has passed, not straight after Face.
    Application::Step(kFrame);
    for (HeadFlame* flame : Flames(hero)) EXPECT_EQ(flame->sorting->sortingOrder, rows[i].order) << "row " << i;
  }
}

TEST_F(HeroBodyTest, FlameStartPicksOneShapeAndASpeedAtRandom) {
  Hero* hero = StartedHero();
  HeadFlame* flame = hero->body->headL.Get();
  int firstShape = 0;
  // Both start outside the allowed 0.8 to 1.2, on the wrong side, so the first roll replaces them.
  float slowest = 2, fastest = 0;
  const int loops = 400;
  for (int i = 0; i < loops; ++i) {
    // Called directly, with no frames in between, so each loop is a fresh roll of shape and speed.
    flame->OnFlameStart();
    bool a = flame->flameA->gameObject()->activeSelf();
    bool b = flame->flameB->gameObject()->activeSelf();
    ASSERT_NE(a, b) << "exactly one shape burns, loop " << i;
    firstShape += a;
    float speed = flame->animator->speed;
    ASSERT_GE(speed, 0.8f);
    ASSERT_LE(speed, 1.2f);
    slowest = std::min(slowest, speed);
    fastest = std::max(fastest, speed);
  }
  // With a fair choice about 200 of the 400 loops show the first shape, give or take 10. The
  // limits of 100 and 300 are so far out that chance does not fail the test.
  EXPECT_GT(firstShape, loops / 4);
  EXPECT_LT(firstShape, loops * 3 / 4);
  // If speeds spread evenly over 0.8 to 1.2, one roll in eight falls below 0.85 and one in eight
  // above 1.15. Missing either end in 400 rolls is practically impossible.
  EXPECT_LT(slowest, 0.85f);
  EXPECT_GT(fastest, 1.15f);
}

TEST_F(HeroBodyTest, FallenHeroFlamesSmokeAndFadeAndTheReviveRelightsThem) {
  // The revive comes after the flames went out, or while they are still fading.
  for (float reviveAt : {2.5f, 1.6f}) {
    SCOPED_TRACE(testing::Message() << "revive at " << reviveAt << " s");
    Hero* hero = StartedHero();
    // Facing up puts the flames behind the head at order -1, so the order 0 expected after Revive
    // is a real change and not the starting value.
    hero->FaceUp();
    Application::Step(kFrame);
    hero->body->OnDeadDown();
    EXPECT_FALSE(hero->body->shadow->gameObject()->activeSelf());

    float at = 0;
    // Runs up to a time counted from the fall, by stepping only the difference. After
    // until(0.17f), until(0.4f) runs 0.23 s. The times passed must not go backwards.
    auto until = [&at](float t) {
      RunFor(t - at);
      at = t;
    };
    until(0.17f);
    for (HeadFlame* flame : Flames(hero))
      for (AlphaObject* smoke : {flame->smokeA.Get(), flame->smokeB.Get()}) {
        // The smoke is caught about halfway up here and is full by 0.4 s, while the flame itself
        // has not begun to fade.
        EXPECT_GT(smoke->multiple, 0.3f);
        EXPECT_LT(smoke->multiple, 0.7f);
        EXPECT_FLOAT_EQ(smoke->sprite->color.a, smoke->multiple) << "the smoke shows as it rises";
      }
    until(0.4f);
    for (HeadFlame* flame : Flames(hero)) {
      EXPECT_FLOAT_EQ(flame->smokeA->multiple, 1.f);
      EXPECT_FLOAT_EQ(flame->smokeB->multiple, 1.f);
      EXPECT_EQ(FlameAlpha(flame), 1.f);
    }
    until(1.f);
    for (HeadFlame* flame : Flames(hero)) EXPECT_EQ(FlameAlpha(flame), 1.f) << "the flame burns on 0.75 s";
    until(1.6f);
    // Here the flames are about halfway out. This is also the moment of the second case's revive,
    // for which the next until runs no further time.
    for (HeadFlame* flame : Flames(hero)) {
      EXPECT_GT(FlameAlpha(flame), 0.3f);
      EXPECT_LT(FlameAlpha(flame), 0.7f);
    }
    until(reviveAt);
    if (reviveAt > 2.2f) {
      for (HeadFlame* flame : Flames(hero)) EXPECT_EQ(FlameAlpha(flame), 0.f);
    }

    for (HeadFlame* flame : Flames(hero)) {
      // Revive is checked without a frame in between, so it must reset the order, the alphas and
      // the sprites' colours itself.
      flame->Revive();
      EXPECT_EQ(flame->sorting->sortingOrder, 0);
      EXPECT_EQ(FlameAlpha(flame), 1.f);
      EXPECT_EQ(flame->flameA->color.a, 1.f);
      for (AlphaObject* smoke : {flame->smokeA.Get(), flame->smokeB.Get()}) {
        EXPECT_EQ(smoke->multiple, 0.f);
        EXPECT_EQ(smoke->sprite->color.a, 0.f) << "the smoke is gone at once";
      }
    }
    // An interrupted fade started at 1.6 s would have reached 0 well within this time, as the
    // first case finds the flames out by 2.5 s.
    RunFor(1.5f);
    for (HeadFlame* flame : Flames(hero)) EXPECT_EQ(FlameAlpha(flame), 1.f) << "no fade carries on after the revive";
    Destroy(hero->gameObject());
    Application::Step(kFrame);
  }
}

// ---- the body ----

TEST_F(HeroBodyTest, HideHalfSinksTheBodyOnlyInStageD) {
  struct Case {
    Game::BattleStage stage;
    bool withMaterial;
    bool sinks;
  };
  // Sinking needs both stage D and a half material. The last row has the right stage but no
  // material, and then the call must change nothing.
  const Case cases[] = {
      {Game::BattleStage::D, true, true},
      {Game::BattleStage::B, true, false},
      {Game::BattleStage::E, true, false},
      {Game::BattleStage::D, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << static_cast<int>(c.stage) << (c.withMaterial ? "" : ", no material"));
    // Set before the hero is built, so that its parts see the stage from the start.
    data->nextStage = c.stage;
    Hero* hero = MakeStillHero();
    HeroBody* body = hero->body.Get();
    // A second body sprite: every one of them sinks together.
    auto* cape = GameObject::Create("Cape", body->transform())->AddComponent<SpriteRenderer>();
    body->bodySprites.emplace_back(cape);
    if (!c.withMaterial) body->matHalf = nullptr;
    // Read after the material may have been cleared, so it is null in the last case. That is why
    // the check on it further down is guarded.
    MaterialPtr half = body->matHalf;
    std::vector<MaterialPtr> before;
    for (auto& r : body->bodySprites) before.push_back(r->sharedMaterial());
    Application::Step(kFrame);

    body->HideHalf(0.7f);
    if (c.sinks) {
      // An assertion that stops the test, because the lines below read through the clone. One
      // clone is shared by all body sprites, so a single _Down value moves them together.
      ASSERT_TRUE(body->matHalfClone);
      EXPECT_NE(body->matHalfClone, half) << "the template's material stays as it is";
      for (auto& r : body->bodySprites) EXPECT_EQ(r->sharedMaterial(), body->matHalfClone);
      EXPECT_FLOAT_EQ(body->matHalfClone->GetFloat("_Down"), 0.7f);
    } else {
      EXPECT_FALSE(body->matHalfClone);
      for (size_t i = 0; i < before.size(); ++i) {
        const MaterialPtr& now = body->bodySprites[i]->sharedMaterial();
        EXPECT_EQ(now, before[i]) << "sprite " << i;
        // A sprite may have no material at all, like a newly added one, so the property is looked
        // up only where there is one.
        if (now) {
          EXPECT_FALSE(now->HasProperty("_Down"));
        }
      }
    }
    if (half) {
      EXPECT_FALSE(half->HasProperty("_Down"));
    }
    Destroy(hero->gameObject());
    Application::Step(kFrame);
  }
}

TEST_F(HeroBodyTest, BodyFadesFromWhereItIsOverGameTime) {
  Hero* hero = StartedHero();
  HeroBody* body = hero->body.Get();
  SpriteRenderer* sprite = body->sprite.Get();
  ASSERT_EQ(sprite->color.a, 1.f);
  body->FadeOut(1);
  EXPECT_TRUE(body->isHidden);
  RunFor(0.5f);
  // At one unit of alpha a second a frame moves it by 0.017, so the tolerance allows for nearly
  // two frames.
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
  // Turned back halfway: from 0.5 up to 1 over a second.
  body->FadeIn(1);
  EXPECT_FALSE(body->isHidden);
  RunFor(0.5f);
  // The remaining 0.5 is spread over the full second, so half of it gives 0.75. A fade that began
  // again from 0 would be at 0.5.
  EXPECT_NEAR(sprite->color.a, 0.75f, 0.03f);
  float held = sprite->color.a;
  Time::setTimeScale(0);
  RunFor(1);
  EXPECT_EQ(sprite->color.a, held) << "the pause holds the fade";
  Time::setTimeScale(1);
  // With the 0.5 s before the pause this is 1.1 s, just past the fade's length, so the end value
  // is tested for equality and not for nearness.
  RunFor(0.6f);
  EXPECT_EQ(sprite->color.a, 1.f) << "exactly the target at the end";
  body->FadeOut(0.25f);
  RunFor(0.4f);
  EXPECT_EQ(sprite->color.a, 0.f);
}

TEST_F(HeroBodyTest, HitFrameOfTheBodyUsesUpTheTapAndTheStrikeEndClosesTheCombo) {
  Hero* hero = StartedHero();
  HeroBody* body = hero->body.Get();
  // The combo is set up by hand: one step landed, a tap waiting and the animator flag on. Each of
  // them then has to change visibly.
  hero->isAttack = true;
  hero->attackStep = 1;
  hero->attackTap = true;
  body->SetBool("Attack", true);
  body->AttackHit();
  EXPECT_EQ(hero->attackStep, 2);
  EXPECT_FALSE(hero->attackTap) << "only a tap after the hit frame continues the combo";
  // AttackHit has used up the tap, so the strike end finds none and closes the combo: the step
  // returns from 2 to 0 and the animator flag goes off.
  body->AttackEnd();
  EXPECT_FALSE(hero->isAttack);
  EXPECT_EQ(hero->attackStep, 0);
  EXPECT_FALSE(body->animator->GetBool("Attack"));
}

// ---- the skill outline ----

TEST_F(HeroBodyTest, OutlineTintsAMaterialOfItsOwn) {
  // The hero is not stepped yet, because the shared material has to be on both sprites before the
  // outline's first frame, when it takes its own copy.
  Hero* hero = MakeStillHero();
  HeroOutline* outline = hero->outline.Get();
  auto shared = std::make_shared<Material>();
  outline->sprite->SetSharedMaterial(shared);
  hero->body->sprite->SetSharedMaterial(shared);
  outline->gameObject()->SetActive(true);
  Application::Step(kFrame);
  ASSERT_TRUE(outline->material);
  EXPECT_NE(outline->material, shared);
  EXPECT_EQ(outline->sprite->sharedMaterial(), outline->material);
  EXPECT_FALSE(outline->goEffect);

  outline->SetColor(outline->powerUp, 1);
  Color written = outline->material->GetColor("_ColorX");
  // Only red, green and blue are compared. The alpha follows the curve, as the next test shows.
  EXPECT_EQ(written.r, outline->powerUp.r);
  EXPECT_EQ(written.g, outline->powerUp.g);
  EXPECT_EQ(written.b, outline->powerUp.b);
  EXPECT_FALSE(shared->HasProperty("_ColorX")) << "the body's material is not tinted";
}

TEST_F(HeroBodyTest, SecondOutlineColourRestartsTheCurve) {
  Hero* hero = MakeStillHero();
  HeroOutline* outline = hero->outline.Get();
  // A straight curve makes the written alpha equal to the share of the duration that has passed,
  // so each expected value is plain division.
  outline->curve = AnimationCurve::Linear(0, 0, 1, 1);
  outline->gameObject()->SetActive(true);
  Application::Step(kFrame);
  auto written = [outline] { return outline->material->GetColor("_ColorX"); };
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

  outline->SetColor(red, 2);
  RunFor(1);
  EXPECT_NEAR(written().a, 0.5f, 0.02f);
  EXPECT_EQ(written().r, 1.f);

  outline->SetColor(blue, 4);
  EXPECT_EQ(written().b, 1.f) << "the new colour shows at once";
  EXPECT_EQ(written().r, 0.f);
  // One second of the new four gives 0.25. Had the clock gone on from the first colour, the alpha
  // would be above 0.5.
  RunFor(1);
  EXPECT_NEAR(written().a, 0.25f, 0.02f) << "the curve starts over";
  // Now 3.5 s of 4 have passed, which gives 0.875. The first colour's two seconds would have run
  // out long before.
  RunFor(2.5f);
  EXPECT_TRUE(outline->goEffect) << "the new duration counts, not what was left of the old one";
  EXPECT_NEAR(written().a, 0.875f, 0.02f);
  // At 4.1 s the effect is over. Time is held at 1 and does not overshoot, so the colour keeps the
  // curve's last value.
  RunFor(0.6f);
  EXPECT_FALSE(outline->goEffect);
  EXPECT_EQ(outline->t, 1.f);
  EXPECT_EQ(written().a, 1.f);
  EXPECT_EQ(written().b, 1.f);
}

// ---- the angel wing ----

TEST_F(HeroBodyTest, AngelWingStaysASecondThenFades) {
  GameObject* store = Content::BattleParts::Template("Store");
  Content::BattleParts::BuildHeroEffects(store->transform());
  // The test works on a copy, so the effect stored under the template stays unchanged. The copy is
  // switched on explicitly.
  GameObject* wing = Instantiate(Extensions::GetChild(store, "Angel Wing"));
  wing->SetActive(true);
  AlphaGroup* alpha = wing->GetComponent<AngelWing>()->wing->alpha.Get();
  // The checks fall at 0.95 s, 1.15 s and 1.55 s: just before the fade, within it and after it.
  // The fade therefore has to end within about half a second.
  RunFor(0.95f);
  EXPECT_EQ(alpha->alpha, 1.f);
  RunFor(0.2f);
  EXPECT_LT(alpha->alpha, 1.f);
  EXPECT_GT(alpha->alpha, 0.f);
  RunFor(0.4f);
  EXPECT_EQ(alpha->alpha, 0.f);
}

}  // namespace
