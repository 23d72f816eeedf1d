// The anger sign, the eyes that follow the hero and the sky's lightning.

#include "StageCFixture.h"
#include "engine/render/Renderer.h"
#include "stages/stage_c/AngrySign.h"
#include "stages/stage_c/EyesFront.h"
#include "stages/stage_c/LookFront.h"
#include "stages/stage_c/SkyLightning.h"

namespace StageCTest {
namespace {

using Engine::Vec2;
namespace C = Game::StageC;

// Checks three pieces of scenery that run on the clock: a sign that pulses between two scales,
// eyes that lean toward the hero, and a sky that alternates flash and rest. Each test builds its
// object by hand, sets the fields the component reads, and compares the result with the engine's
// time or a fixed offset. Random choices are pinned or checked only against their limits.
class SceneryTest : public StageCFixture {};

TEST_F(SceneryTest, TheAngerSignShowsItsFirstScaleForHalfAPeriodAndItsSecondForTheOtherHalf) {
  MakeScene();
  Engine::GameObject* go = Engine::GameObject::Create("Sign");
  auto* sign = go->AddComponent<C::AngrySign>();
  sign->every = 0.1f;
  Frames(1);
  float start = sign->s;
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    // The share of the current period that has passed since s: with a period of 0.1, 0.03 s gives
    // 0.3 and the first scale, 0.07 s gives 0.7 and the second.
    float phase = std::fmod(Engine::Time::time() - start, 0.1f) / 0.1f;
    float expected = phase < 0.5f ? sign->scaleA : sign->scaleB;
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, expected) << "phase " << phase;
  }
  // Shown again, the pulse starts over.
  go->SetActive(false);
  Frames(3);
  go->SetActive(true);
  // No frame runs after the object is activated, so the start time must be renewed by the
  // activation itself.
  EXPECT_FLOAT_EQ(sign->s, Engine::Time::time());
}

TEST_F(SceneryTest, TheFrontEyesLookTowardTheHeroSideAndDownWhileItIsNear) {
  MakeScene();
  Engine::GameObject* go = Engine::GameObject::Create("Eyes");
  auto* look = go->AddComponent<C::LookFront>();
  struct Case {
    Vec2 point;
    Vec2 offset;
  };
  // Sideways the offset is 0.006 per unit: 20 gives 0.12, -10 gives -0.06 and 5 gives 0.03.
  // Downward it shrinks as the point sinks, from -0.08 at height 0 to -0.04 at -16 and nothing at
  // -25.
  const Case cases[] = {{{20, 0}, {0.12f, -0.08f}}, {{-10, 0}, {-0.06f, -0.08f}}, {{5, -16}, {0.03f, -0.04f}},
                        {{0, -25}, {0, 0}}};
  for (const Case& c : cases) {
    Vec2 v = look->Look(c.point);
    EXPECT_NEAR(v.x, c.offset.x, 1e-4f) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(v.y, c.offset.y, 1e-4f);
  }
}

TEST_F(SceneryTest, WithoutAHeroTheEyesDriftBackToTheCentre) {
  MakeRoom();
  Engine::GameObject* go = Engine::GameObject::Create("Eyes");
  Engine::GameObject* balls = Engine::GameObject::Create("EyeBalls", go->transform());
  auto* look = go->AddComponent<C::LookFront>();
  look->eyeBalls = balls->transform();
  // The hero appears after the eyes, so they have to find it later. At x = 6 the goal is 6 x 0.006
  // = 0.036, and two seconds are enough to drift there.
  MakeHero({6, -8});
  Seconds(2);
  EXPECT_NEAR(balls->transform()->localPosition().x, 0.036f, 0.002f);
  // Removes the hero at once, so the next frame already runs without one.
  Engine::DestroyImmediate(hero->gameObject());
  Seconds(3);
  EXPECT_NEAR(balls->transform()->localPosition().x, 0, 0.01f);
  EXPECT_NEAR(balls->transform()->localPosition().y, 0, 0.01f);
}

TEST_F(SceneryTest, TheSkyFlashesWithARandomShapeThenRestsAndARestOfExactlyZeroIsOver) {
  MakeScene();
  Engine::GameObject* go = Engine::GameObject::Create("Sky");
  auto* sky = go->AddComponent<C::SkyLightning>();
  auto* top = Engine::GameObject::Create("Top", go->transform())->AddComponent<Engine::SpriteRenderer>();
  auto* bottom = Engine::GameObject::Create("Bottom", go->transform())->AddComponent<Engine::SpriteRenderer>();
  sky->skyTop = top;
  sky->skyBom = bottom;
  // With a single flat curve the random pick no longer matters: the fade is 0.75 at every moment
  // of the flash.
  sky->Curves = {Engine::AnimationCurve::Constant(0, 1, 0.75f)};
  Frames(1);
  ASSERT_TRUE(sky->clone);
  // Sharing the material lets one fade value drive both layers.
  EXPECT_EQ(top->sharedMaterial(), bottom->sharedMaterial()) << "one material for both layers";
  EXPECT_LE(sky->rest, sky->maxRest);

  // Puts the sky at the exact end of its rest, with the last flash in the past. A test for "below
  // 0" would wait one frame longer and fail here.
  sky->rest = 0;
  sky->e = 0;
  Frames(1);
  float now = Engine::Time::time();
  EXPECT_GT(sky->e, now) << "a rest of exactly 0 is over: the next flash starts";
  EXPECT_GE(sky->e - sky->s, sky->minPlay);
  EXPECT_LE(sky->e - sky->s, sky->maxPlay);
  Frames(2);
  EXPECT_FLOAT_EQ(sky->clone->GetFloat("_SpriteFade"), 0.75f);
  // After the flash the rest drawn at its start counts down.
  float rest = sky->rest;
  // Waits out the flash and then half a second more. Only that half second may be taken off the
  // rest, so counting during the flash would fail.
  Seconds(sky->e - Engine::Time::time() + 0.5f);
  EXPECT_NEAR(sky->rest, rest - 0.5f, 0.05f);
}

}  // namespace
}  // namespace StageCTest
