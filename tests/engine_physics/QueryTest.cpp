// Overlap tests and collider-to-collider distance, as the hit tests of strikes and attacks use them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Engine;

namespace {

class QueryTest : public test::PhysicsTest {};

TEST_F(QueryTest, DistanceReportsGapsAndOverlaps) {
  auto* boss = Box("BossBox", {0, 0}, {2, 2});
  struct Case {
    const char* what;
    Vec2 at;
    float radius;
    bool overlapped;
    float distance;
  };
  const Case cases[] = {
      {"apart", {4, 0}, 1, false, 2},
      {"diagonal", {4, 4}, 1, false, std::sqrt(18.f) - 1},
      {"touching", {2, 0}, 1, true, 0},
      {"crossing the edge", {1.5f, 0}, 1, true, 0},
      {"inside", {0.2f, 0}, 0.3f, true, 0},
      {"around", {0, 0}, 5, true, 0},
  };
  for (const Case& c : cases) {
    auto* strike = Circle("Strike", c.at, c.radius);
    strike->SetIsTrigger(true);
    ColliderDistance2D d = Physics2D::Distance(boss, strike);
    EXPECT_TRUE(d.isValid) << c.what;
    EXPECT_EQ(d.isOverlapped, c.overlapped) << c.what;
    EXPECT_NEAR(d.distance, c.distance, 1e-4) << c.what;
    EXPECT_EQ(boss->Distance(strike).isOverlapped, c.overlapped) << c.what;
    DestroyImmediate(strike->gameObject());
  }
  auto* far = Box("Far", {10, 0}, {2, 2});
  ColliderDistance2D d = boss->Distance(far);
  EXPECT_NEAR(d.pointA.x, 1, 1e-4);
  EXPECT_NEAR(d.pointB.x, 9, 1e-4);
  EXPECT_NEAR(d.normal.x, 1, 1e-4);
}

TEST_F(QueryTest, DistanceIsInvalidForMissingOrSwitchedOffColliders) {
  auto* boss = Box("BossBox", {0, 0}, {2, 2});
  auto* strike = Box("Strike", {0, 0}, {1, 1});
  EXPECT_FALSE(Physics2D::Distance(boss, nullptr).isValid);
  EXPECT_FALSE(Physics2D::Distance(boss, boss).isValid);

  strike->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Distance(boss, strike).isValid);
  EXPECT_FALSE(Physics2D::Distance(boss, strike).isOverlapped);
  // The hero's strike switches its collider on, tests it at once, and switches it off again.
  strike->SetEnabled(true);
  EXPECT_TRUE(Physics2D::Distance(boss, strike).isOverlapped);
  strike->SetEnabled(false);

  strike->gameObject()->SetActive(false);
  strike->SetEnabled(true);
  EXPECT_FALSE(Physics2D::Distance(boss, strike).isValid);
  strike->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics2D::Distance(boss, strike).isOverlapped);
}

TEST_F(QueryTest, OverlapPointCircleAndBox) {
  Box("Floor", {0, 0}, {10, 10}, "Floor");
  Box("Crate", {3, 0}, {1, 1});
  Circle("Mine", {-3, 0}, 0.5f, "Logic");
  int floor = LayerMask::GetMask({"Floor"});

  EXPECT_THAT(Names(Physics2D::OverlapPointAll({3, 0})), testing::UnorderedElementsAre("Floor", "Crate"));
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, floor)->name(), "Floor");
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, floor)->name(), "Floor") << "the edge counts";

  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-1.5f, 0}, 1.1f, LayerMask::GetMask({"Logic"}))),
            (std::vector<std::string>{"Mine"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({-1.5f, 0}, 0.9f, LayerMask::GetMask({"Logic"})).empty());

  // A box turned 45 degrees reaches the crate with its corner.
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.5f, 1.5f}, 45, ~floor)->name(), "Crate");
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.5f, 1.5f}, 0, ~floor), nullptr);
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {8, 2}, 0).size(), 3u);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0, ~floor)->name(), "Crate") << "a zero radius is a point test";
}

TEST_F(QueryTest, SolidContactsAreTouchingUntilTheyPart) {
  auto* floor = Box("Wall", {0, -1}, {10, 1});
  auto* crate = Box("Crate", {0, 0.05f}, {1, 1});
  auto* rb = crate->gameObject()->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetVelocity({0, -1});
  EXPECT_FALSE(crate->IsTouching(floor)) << "nothing touches before a step";
  Frame(10);
  EXPECT_TRUE(crate->IsTouching(floor));
  EXPECT_TRUE(Physics2D::IsTouching(floor, crate));
  Collider2D* contacts[1] = {};
  EXPECT_EQ(Physics2D::GetContacts(crate, contacts, 1), 1);
  EXPECT_EQ(contacts[0], floor);

  crate->SetEnabled(false);
  EXPECT_FALSE(crate->IsTouching(floor));
  EXPECT_EQ(floor->GetContacts(contacts, 1), 0);
}

}  // namespace
