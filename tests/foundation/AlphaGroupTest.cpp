/*
 * Checks how an alpha group spreads one value over the sprites and images below its object, and
 * how it fades that value. The fixture builds a small hierarchy; each test adds a group to it,
 * drives it with Set, a direct write to alpha or a fade, and reads the colours of the bound
 * renderers. Frames are stepped by hand, so a test decides how much game time a fade sees. The
 * group tells a change by comparing alpha with last, and several tests rest on that pair.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "foundation/AlphaGroup.h"
#include "support/World.h"

using namespace Engine;

namespace {

// A hero: the group on the root, a body sprite, a health bar image, a hidden cape below the body,
// and a weapon with a group of its own whose blade sits below it.
class AlphaGroupTest : public test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    root = GameObject::Create("Hero");
    body = GameObject::Create("Body", root->transform())->AddComponent<SpriteRenderer>();
    bar = GameObject::Create("Bar", root->transform())->AddComponent<Image>();
    GameObject* cape = GameObject::Create("Cape", body->transform());
    capeSprite = cape->AddComponent<SpriteRenderer>();
    cape->SetActive(false);
    GameObject* weapon = GameObject::Create("Weapon", root->transform());
    weaponSprite = weapon->AddComponent<SpriteRenderer>();
    inner = weapon->AddComponent<AlphaGroup>();
    // The blade is created after the group was added, so the group has to bind again to find it.
    // Its 0.7 then shows whether an outer group wrote to it.
    blade = GameObject::Create("Blade", weapon->transform())->AddComponent<SpriteRenderer>();
    inner->alpha = 0.7f;
    inner->ReBinding();
    inner->Set(0.7f);
  }
  // Adds one more group to the root; a second call leaves the earlier one in place. The group
  // binds when the root is switched back on, so includeInactive must be set by then.
  AlphaGroup* MakeGroup(bool includeInactive = true) {
    root->SetActive(false);  // fields are configuration: in place before the creation step
    auto* group = root->AddComponent<AlphaGroup>();
    group->includeInactive = includeInactive;
    root->SetActive(true);
    return group;
  }

  GameObject* root = nullptr;
  SpriteRenderer* body = nullptr;
  Image* bar = nullptr;
  SpriteRenderer* capeSprite = nullptr;
  SpriteRenderer* weaponSprite = nullptr;
  AlphaGroup* inner = nullptr;
  SpriteRenderer* blade = nullptr;
};

}  // namespace

TEST_F(AlphaGroupTest, BindsTheHierarchyAndStopsBelowANestedGroup) {
  AlphaGroup* group = MakeGroup();
  EXPECT_EQ(group->count, 4) << "body, bar, cape and the weapon's own sprite";
  group->Set(0.5f);
  EXPECT_FLOAT_EQ(body->color.a, 0.5f);
  EXPECT_FLOAT_EQ(bar->color.a, 0.5f);
  EXPECT_FLOAT_EQ(capeSprite->color.a, 0.5f);
  EXPECT_FLOAT_EQ(weaponSprite->color.a, 0.5f);
  EXPECT_FLOAT_EQ(blade->color.a, 0.7f) << "the nested group keeps what is below it";
  EXPECT_EQ(root->GetComponent<AlphaObject>(), nullptr) << "the group's own object is not bound";
  EXPECT_EQ(body->color.r, 1);

  // Without inactive objects the hidden cape drops out: 4 - 1 = 3.
  AlphaGroup* activeOnly = MakeGroup(false);
  EXPECT_EQ(activeOnly->count, 3);
}

TEST_F(AlphaGroupTest, SetClampsAndSkipsAnUnchangedValue) {
  AlphaGroup* group = MakeGroup();
  struct Case {
    float in, stored;
  };
  for (Case c : {Case{1.7f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f}}) {
    group->Set(c.in);
    EXPECT_EQ(group->alpha, c.stored);
    EXPECT_EQ(group->last, c.stored);
    EXPECT_EQ(body->color.a, c.stored);
  }
  // A mark put on the sprite behind the group's back: if Set wrote again, 0.9 would turn back into
  // 0.25.
  body->color.a = 0.9f;
  group->Set(0.25f);
  EXPECT_EQ(body->color.a, 0.9f) << "no work when the value has not changed";
}

TEST_F(AlphaGroupTest, OutsideWriteIsAppliedByTheNextFrameUnlessTheGroupIsOnce) {
  AlphaGroup* group = MakeGroup();
  Application::Step();
  group->alpha = 0.4f;  // an animation's write
  // last is still 1 here, so this call counts as unchanged and must return without putting alpha
  // back to 1. The next frame then finds 0.4 against 1 and applies it.
  group->Set(group->last);
  EXPECT_FLOAT_EQ(group->alpha, 0.4f);
  EXPECT_FLOAT_EQ(body->color.a, 1);
  Application::Step();
  EXPECT_FLOAT_EQ(body->color.a, 0.4f);

  root->SetActive(false);
  auto* fixed = GameObject::Create("Logo")->AddComponent<AlphaGroup>();
  auto* logo = GameObject::Create("Sprite", fixed->transform())->AddComponent<SpriteRenderer>();
  // Set before the first frame, because the group applies its value and disables itself in that
  // frame.
  fixed->once = true;
  fixed->ReBinding();
  Application::Step();
  EXPECT_FALSE(fixed->enabled());
  fixed->alpha = 0.3f;
  Application::Step();
  EXPECT_FLOAT_EQ(logo->color.a, 1) << "a group set once no longer watches its field";
  fixed->FadeOut(0.1f);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(logo->color.a, 0) << "but still fades";
}

TEST_F(AlphaGroupTest, FadeOutJumpsToOpaqueAndReachesZeroOverGameTime) {
  AlphaGroup* group = MakeGroup();
  group->Set(0.2f);
  Application::Step(0.1f);
  group->FadeOut(0.5f);
  EXPECT_FLOAT_EQ(body->color.a, 1) << "a fade starts from its own start value";
  EXPECT_TRUE(group->IsFading());
  Application::Step(0.25f);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-5f);
  EXPECT_TRUE(group->IsFading());

  Time::setTimeScale(0);
  // Twice the whole fade in real time; only a fade that counts scaled time can still be at 0.5.
  RunFor(1.f);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-5f) << "paused: the fade holds";
  EXPECT_TRUE(group->IsFading());
  Time::setTimeScale(1);

  Application::Step(0.25f);
  EXPECT_EQ(body->color.a, 0);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->IsFading());
}

TEST_F(AlphaGroupTest, NewFadeReplacesTheRunningOneAndAnEmptyFadeSetsAtOnce) {
  AlphaGroup* group = MakeGroup();
  group->FadeOut(1);
  Application::Step(0.5f);
  // The first fade is half way. Had it gone on, it would reach 0 in the next half second, while
  // the new one climbs from 0 to 0.5.
  group->FadeIn(1);
  EXPECT_EQ(body->color.a, 0);
  Application::Step(0.5f);
  EXPECT_NEAR(body->color.a, 0.5f, 1e-5f) << "only the new fade writes";

  group->FadeTo(1, 0.3f, 0);
  EXPECT_FLOAT_EQ(body->color.a, 0.3f);
  EXPECT_FALSE(group->IsFading());
  Application::Step(0.5f);
  EXPECT_FLOAT_EQ(body->color.a, 0.3f);

  // Also on a group whose object is switched off (a blink made solid from OnDisable).
  root->SetActive(false);
  // With no length the end value is written inside the call, so no frame has to run on the
  // inactive object.
  group->FadeTo(0.3f, 0.9f, 0);
  EXPECT_FLOAT_EQ(body->color.a, 0.9f);
}

TEST_F(AlphaGroupTest, ObjectMapsTheGroupValueThroughItsFactorAndCurve) {
  root->SetActive(false);
  auto* obj = body->gameObject()->AddComponent<AlphaObject>();
  obj->multiple = 0.5f;
  auto* group = root->AddComponent<AlphaGroup>();
  root->SetActive(true);
  EXPECT_EQ(body->GetComponent<AlphaObject>(), obj) << "an existing object is reused";
  EXPECT_FLOAT_EQ(body->color.a, 0.5f);
  // The curve gives 0.8 for whatever the group holds, and the factor halves it: 0.8 x 0.5 = 0.4.
  // Set needs a new value here, since an unchanged one would not reach the object.
  obj->curve = AnimationCurve::Constant(0, 1, 0.8f);
  group->Set(0.1f);
  EXPECT_FLOAT_EQ(body->color.a, 0.4f);
}
