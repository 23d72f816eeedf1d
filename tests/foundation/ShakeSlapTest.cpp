/*
 * Checks three components in a headless engine: a store that clones named templates, a random
 * shake and a directed push. The tests set public fields, start the effect by a direct call or by
 * the component's own enabling, and then advance the clock by hand before reading the local
 * position back. Since the steps have chosen lengths, end times and midpoints can be worked out on
 * paper. The pause tests set the time scale to 0 and keep running frames, which separates game
 * time from the mere passing of frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "foundation/PrefabStore.h"
#include "foundation/Shake.h"
#include "foundation/Slap.h"
#include "support/World.h"

using namespace Engine;

namespace {

class TemplatesTest : public test::HeadlessTest {};

}  // namespace

TEST_F(TemplatesTest, StoreHandsOutCopiesOfTheLaterOfTwoChildrenNamedAlike) {
  GameObject* storeObject = GameObject::Create("Store");
  storeObject->transform()->SetPosition({5, 0, 0});
  storeObject->transform()->SetLocalScale({-1, 1, 1});  // a mirrored boss
  GameObject* first = GameObject::Create("Bomb", storeObject->transform());
  first->SetTag("First");
  GameObject* second = GameObject::Create("Bomb", storeObject->transform());
  second->SetTag("Second");
  second->transform()->SetLocalPosition({1, 2, 0});
  auto* store = storeObject->AddComponent<PrefabStore>();
  store->init();

  // Both children answer to the same name, and the later one has replaced the earlier in the
  // lookup. The tags are what tells the two apart once a copy has been made.
  EXPECT_EQ((*store)["Bomb"], second);
  GameObject* copy = store->Clone("Bomb");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->tag(), "Second");
  EXPECT_EQ(copy->transform()->parent(), nullptr) << "copies go to the scene's root";
  // The store stands at x = 5 and mirrors x, so the template's local x of 1 comes out at 5 - 1 =
  // 4. Its y of 2 is unaffected.
  Vec3 p = copy->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 4);  // the template's world position under the mirrored store
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_EQ(copy->transform()->localScale(), (Vec3{1, 1, 1}));

  EXPECT_EQ(store->Clone("Missing"), nullptr);
  EXPECT_EQ(store->Item("Missing"), nullptr);
}

TEST_F(TemplatesTest, ShakeRunOnlyEverExtendsItsEndAndFinishesAtTheOrigin) {
  auto* shake = GameObject::Create("Camera")->AddComponent<Shake>();
  // Switched off first, so that being enabled further down can only come from Run. The step puts
  // the clock at 10, which makes the expected end 10 + 0.5 = 10.5.
  shake->SetEnabled(false);
  Application::Step(10.f);
  shake->Run(0.5f);
  EXPECT_TRUE(shake->enabled());
  EXPECT_FLOAT_EQ(shake->end, 10.5f);
  RoutineHandle firstRun = shake->co;

  Application::Step(0.1f);
  // At 10.1 this run would end at 10.3, before the 10.5 already set, so neither the end nor the
  // routine changes. Zero and negative lengths fail the same comparison.
  shake->Run(0.2f);
  EXPECT_FLOAT_EQ(shake->end, 10.5f) << "a shorter run inside a longer one is ignored";
  EXPECT_EQ(shake->co, firstRun);
  shake->Run(0);
  shake->Run(-1);
  EXPECT_FLOAT_EQ(shake->end, 10.5f);

  // 10.1 + 1 = 11.1 lies beyond 10.5, so this run takes over, and the routine it replaces has to
  // stop.
  shake->Run(1.f);
  EXPECT_FLOAT_EQ(shake->end, 11.1f);
  EXPECT_FALSE(firstRun.IsRunning());

  RunFor(0.7f);  // past the first run's end: the replaced run must not switch it off
  EXPECT_TRUE(shake->enabled());
  EXPECT_NE(shake->transform()->localPosition(), (Vec3{0, 0, 0}));

  // From 10.8 this leads to 11.2, just past the extended end.
  RunFor(0.4f);
  EXPECT_FALSE(shake->enabled());
  EXPECT_FALSE(shake->co.IsRunning());
  EXPECT_EQ(shake->transform()->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TemplatesTest, ShakeBetweenEqualBoundsJumpsStraightUpOrDown) {
  auto* shake = GameObject::Create("Door")->AddComponent<Shake>();
  shake->a = shake->b = 90;
  shake->power = 0.3f;
  int up = 0, down = 0;
  // The side is drawn at random, hence the many draws: with even odds, 40 jumps to one side would
  // be practically impossible.
  for (int i = 0; i < 40; ++i) {
    shake->Next();
    Vec3 p = shake->transform()->localPosition();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(std::fabs(p.y), 0.3f, 1e-6f);
    EXPECT_EQ(p.z, 0);
    (p.y > 0 ? up : down)++;
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0);
}

TEST_F(TemplatesTest, ShakeHoldsItsLastJumpWhilePaused) {
  auto* shake = GameObject::Create("Hud")->AddComponent<Shake>();
  shake->every = 0.1f;
  Application::Step(0.1f);
  Vec3 jumped = shake->transform()->localPosition();
  EXPECT_NE(jumped, (Vec3{0, 0, 0}));
  Time::setTimeScale(0);
  RunFor(1.f);
  EXPECT_EQ(shake->transform()->localPosition(), jumped);
}

TEST_F(TemplatesTest, SlapPushesOutAlongItsDirectionAndEndsAtTheOrigin) {
  struct Case {
    Vec2 direction;
    Vec3 middle;
  };
  // (1, 1) turned by the unsigned angle between the x axis and the direction, times the force.
  const Case cases[] = {
      {{1, 0}, {0.12f, 0.12f, 0}},
      {{0, 1}, {-0.12f, 0.12f, 0}},
      {{0, -1}, {-0.12f, 0.12f, 0}},  // the angle is unsigned: down pushes as up does
      {{0, 0}, {0.12f, 0.12f, 0}},
  };
  // For (0, 1) the angle is 90 degrees, which turns (1, 1) into (-1, 1), and the force of 0.12
  // scales that to (-0.12, 0.12). A zero direction counts as angle 0 and matches (1, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction (" << c.direction.x << ", " << c.direction.y << ")");
    auto* slap = GameObject::Create("Camera")->AddComponent<Slap>();
    slap->direction = c.direction;
    slap->force = 0.12f;
    slap->duration = 0.2f;
    slap->Call();
    Application::Step(0.1f);  // half of the duration: the curve's peak
    Vec3 p = slap->transform()->localPosition();
    EXPECT_NEAR(p.x, c.middle.x, 1e-6f);
    EXPECT_NEAR(p.y, c.middle.y, 1e-6f);
    EXPECT_EQ(p.z, 0);
    // The first step reaches the 0.2 s duration and the second goes beyond it, so the check does
    // not hang on a rounding error at the boundary.
    Application::Step(0.1f);
    Application::Step(0.1f);
    EXPECT_EQ(slap->transform()->localPosition(), (Vec3{0, 0, 0}));
    Destroy(slap->gameObject());
  }
}

TEST_F(TemplatesTest, SlapHoldsItsPositionWhilePaused) {
  auto* slap = GameObject::Create("Camera")->AddComponent<Slap>();
  slap->direction = {1, 0};
  slap->force = 0.12f;
  slap->duration = 0.2f;
  slap->Call();
  // A quarter of the duration, so the push is under way and the held position differs from the
  // origin.
  Application::Step(0.05f);
  Vec3 held = slap->transform()->localPosition();
  EXPECT_NE(held, (Vec3{0, 0, 0}));
  Time::setTimeScale(0);
  RunFor(0.5f);
  EXPECT_EQ(slap->transform()->localPosition(), held);
  Time::setTimeScale(1);
  RunFor(0.3f);
  EXPECT_EQ(slap->transform()->localPosition(), (Vec3{0, 0, 0}));
}
