// Ray casts as the battle's taps, hit tests and floor checks use them.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace Engine;

namespace {

class RaycastTest : public test::PhysicsTest {
 protected:
  int logicAndFloor = LayerMask::GetMask({"Logic", "Floor"});
};

TEST_F(RaycastTest, TapInsideBossBoxAndFloorReportsBothAtDistanceZero) {
  Box("Floor", {0, 0}, {20, 20}, "Floor");
  Box("Boss", {1, 1}, {2, 2}, "Logic");
  Box("Scenery", {1, 1}, {4, 4}, "Default");  // under the tap, but not on a tapped layer

  // The battle's tap: the camera ray reduced to the x-y plane has no direction left.
  RaycastHit2D hits[8];
  // With no direction the cast tests the start point alone, so the length of 10 plays no part.
  int n = Physics2D::Raycast({1.5f, 1.5f}, {0, 0}, logicAndFloor, hits, 8, 10);

  ASSERT_EQ(n, 2);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Floor", "Boss"})) << "equal distances keep enabling order";
  // These are compared exactly, with no tolerance: a point test reports zero and the start point
  // itself, not a computed crossing.
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(hits[i].distance, 0);
    EXPECT_EQ(hits[i].fraction, 0);
    EXPECT_EQ(hits[i].point, Vec2(1.5f, 1.5f));
  }
}

TEST_F(RaycastTest, HitsAlongTheRayComeNearestFirstWithDistanceAndNormal) {
  // The boxes are built out of order, so the expected list can only come from sorting by distance.
  // Near begins at x = 2, Mid at 5 and Far at 7; Behind lies against the direction of the ray and
  // is left out.
  Box("Far", {8, 0}, {2, 2});
  Box("Near", {3, 0}, {2, 2});
  Circle("Mid", {5.5f, 0}, 0.5f);
  Box("Behind", {-4, 0}, {2, 2});
  Box("Holding", {0, 0}, {1, 1});  // contains the origin

  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Holding", "Near", "Mid", "Far"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0)) << "a collider holding the origin faces back along the ray";
  EXPECT_NEAR(hits[1].distance, 2, 1e-5);
  EXPECT_NEAR(hits[1].point.x, 2, 1e-5);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-5);
  // The fraction is the share of the cast's length: 2 of 20 units.
  EXPECT_NEAR(hits[1].fraction, 0.1f, 1e-5);
  EXPECT_NEAR(hits[2].distance, 5, 1e-5);
  EXPECT_NEAR(hits[3].distance, 7, 1e-5);
}

TEST_F(RaycastTest, LengthLimitAndBufferSizeCutTheFarthest) {
  // Box i begins at 1.5 + 2i. Within 10 units that takes in B0 to B4, which begins at 9.5, while
  // B5 begins at 11.5.
  for (int i = 0; i < 12; ++i) Box("B" + std::to_string(i), {2.f + 2 * i, 0}, {1, 1}, "Logic");

  RaycastHit2D hits[8];
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, logicAndFloor, hits, 8, 10), 5) << "boxes starting before 10 units";
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, logicAndFloor, hits, 8), 8) << "unlimited ray, full buffer";
  // A full buffer holds the nearest hits, not the first ones the world comes across.
  EXPECT_EQ(Names(hits, 3), (std::vector<std::string>{"B0", "B1", "B2"}));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, logicAndFloor, hits, 3, 100), 3);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, Mathf::Infinity, logicAndFloor).size(), 12u);
  // A buffer without room, or none at all, gives a count of 0 instead of a write.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, logicAndFloor, hits, 0, 100), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, logicAndFloor, nullptr, 8, 100), 0);
}

TEST_F(RaycastTest, LayerMaskAndTriggerFilter) {
  // All four boxes cover the same square, so the hits tie at distance 0 and the lists below follow
  // the order of building.
  Box("Floor", {0, 0}, {4, 4}, "Floor");
  Box("Wall", {0, 0}, {4, 4}, "Walls");
  auto* zone = Box("Zone", {0, 0}, {4, 4}, "Logic");
  zone->SetIsTrigger(true);
  Box("Hidden", {0, 0}, {4, 4}, "Ignore Raycast");

  struct Case {
    int mask;
    std::vector<std::string> expected;
  };
  // An empty mask finds nothing. The default mask leaves out the "Ignore Raycast" layer, which
  // AllLayers includes.
  const Case cases[] = {
      {LayerMask::GetMask({"Floor"}), {"Floor"}},
      {LayerMask::GetMask({"Logic", "Floor"}), {"Floor", "Zone"}},
      {LayerMask::GetMask({"Walls"}), {"Wall"}},
      {0, {}},
      {Physics2D::DefaultRaycastLayers, {"Floor", "Wall", "Zone"}},
      {Physics2D::AllLayers, {"Floor", "Wall", "Zone", "Hidden"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 0}, 1, c.mask)), c.expected) << "mask " << c.mask;

  // No layer mask is set on this filter, so Hidden is found as well, and the trigger Zone is the
  // only one dropped.
  ContactFilter2D solidOnly;
  solidOnly.useTriggers = false;
  RaycastHit2D hits[8];
  int n = Physics2D::Raycast({0, 0}, {0, 0}, solidOnly, hits, 8, 1);
  EXPECT_EQ(Names(hits, n), (std::vector<std::string>{"Floor", "Wall", "Hidden"}));
}

TEST_F(RaycastTest, HitTransformIsTheBodyWhenTheColliderHasOne) {
  auto* boss = GameObject::Create("Boss");
  boss->SetTag("Boss");
  boss->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  // The hit box is a child without a body of its own. A hit on it reports the parent's transform,
  // which is how the tag "Boss" is found although the child does not carry it.
  auto* box = Box("HitBox", {0, 0}, {2, 2}, "Logic", boss->transform());
  auto* floor = Box("Floor", {0, 0}, {10, 10}, "Floor");
  floor->gameObject()->SetTag("Ground");

  auto hits = Physics2D::RaycastAll({0.5f, 0.5f}, {}, 10, logicAndFloor);
  ASSERT_EQ(hits.size(), 2u);
  // Both hits are at distance 0, so they are told apart by collider and not by their place in the
  // list.
  const RaycastHit2D& onBoss = hits[0].collider == box ? hits[0] : hits[1];
  const RaycastHit2D& onFloor = hits[0].collider == box ? hits[1] : hits[0];
  EXPECT_EQ(onBoss.transform, boss->transform());
  EXPECT_TRUE(onBoss.transform->CompareTag("Boss"));
  EXPECT_EQ(onBoss.rigidbody, boss->GetComponent<Rigidbody2D>());
  EXPECT_EQ(onFloor.transform, floor->transform());
  EXPECT_EQ(onFloor.rigidbody, nullptr);

  // The references point into the hits vector, which outlives the boss, so the checks below read
  // the very hit that was kept. The hit box goes together with its parent.
  Destroy(boss);
  Frame();
  EXPECT_FALSE(onBoss.collider) << "a kept hit reads empty once its collider is gone";
  EXPECT_FALSE(onBoss);
}

TEST_F(RaycastTest, ChangesEarlierInTheFrameAreSeenAtOnce) {
  // Each case changes the world after its set-up, within the same frame, and casts at (10, 0).
  struct Case {
    const char* what;
    std::function<void(BoxCollider2D*)> change;
  };
  // Each change makes the unit box at the origin cover (10, 0). Most move it there; growing or
  // scaling it to a width of 30 makes it span -15 to 15 instead.
  const Case cases[] = {
      {"moved", [](BoxCollider2D* b) { b->transform()->SetPosition({10, 0, 0}); }},
      {"parent moved", [](BoxCollider2D* b) {
         auto* parent = GameObject::Create("Parent");
         b->transform()->SetParent(parent->transform());
         parent->transform()->SetPosition({10, 0, 0});
       }},
      {"activated", [](BoxCollider2D* b) {
         b->gameObject()->SetActive(false);
         // The frame lets the world run without the box, so that switching it on again has to
         // bring it back at its new position.
         Frame();
         b->transform()->SetPosition({10, 0, 0});
         b->gameObject()->SetActive(true);
       }},
      {"enabled", [](BoxCollider2D* b) {
         b->SetEnabled(false);
         Frame();
         b->transform()->SetPosition({10, 0, 0});
         b->SetEnabled(true);
       }},
      {"parent moved again after a query", [](BoxCollider2D* b) {
         auto* parent = GameObject::Create("Parent");
         GameObject::Create("Sibling", parent->transform());
         b->transform()->SetParent(parent->transform());
         // The query between the two moves brings the world up to date with the first, so the
         // second has to be noticed anew.
         parent->transform()->SetPosition({5, 0, 0});
         (void)Physics2D::OverlapPoint({5, 0});
         parent->transform()->SetPosition({10, 0, 0});
       }},
      {"re-parented", [](BoxCollider2D* b) {
         auto* grand = GameObject::Create("Grand");
         auto* parent = GameObject::Create("Parent", grand->transform());
         grand->transform()->SetPosition({10, 0, 0});
         (void)Physics2D::OverlapPoint({0, 0});
         // Passing false keeps the local position (0, 0) and lands the box on its new parent,
         // which stands at (10, 0) through Grand. Only the parent link changes after the query.
         b->transform()->SetParent(parent->transform(), false);
       }},
      {"grown", [](BoxCollider2D* b) { b->SetSize({30, 2}); }},
      {"scaled", [](BoxCollider2D* b) { b->transform()->SetLocalScale({30, 1, 1}); }},
      {"body moved", [](BoxCollider2D* b) {
         b->gameObject()->AddComponent<Rigidbody2D>();
         Frame();
         // The position is set on the body and not on the transform, and no step follows before
         // the queries.
         b->GetComponent<Rigidbody2D>()->SetPosition({10, 0});
       }},
  };
  // Solid, and as a trigger (which, without a body, the world keeps apart from Box2D's).
  for (bool trigger : {false, true})
    for (const Case& c : cases) {
      // Without the reset, boxes left at (10, 0) by earlier cases would be found in place of this
      // one.
      Application::Reset();
      auto* box = Box("Box", {0, 0}, {1, 1}, "Logic");
      box->SetIsTrigger(trigger);
      Frame();
      // This shows that the place is empty before the change, and it also makes the world settle
      // on the old state, which the change then has to overturn.
      ASSERT_FALSE(Physics2D::OverlapPoint({10, 0}, logicAndFloor)) << c.what << (trigger ? ", trigger" : "");
      c.change(box);
      EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, logicAndFloor), box) << c.what << (trigger ? ", trigger" : "");
      RaycastHit2D hit = Physics2D::Raycast({10, -5}, {0, 1}, 10, logicAndFloor);
      EXPECT_EQ(hit.collider, box) << c.what << (trigger ? ", trigger" : "");
    }
}

TEST_F(RaycastTest, UnlimitedRaysReachTriggersWithoutABody) {
  // A lone pickup far out: the ray is cut to the reach of every collider, this one included.
  auto* far = Box("Far", {1500, 0}, {1, 1});
  far->SetIsTrigger(true);
  // No length is given, so the ray is unlimited. It meets the box's near side at 1500 - 0.5 =
  // 1499.5.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 1499.5f, 1e-2);
}

TEST_F(RaycastTest, DisabledOrInactiveCollidersAreNotHit) {
  auto* a = Box("A", {0, 0}, {2, 2});
  auto* b = Box("B", {0, 0}, {2, 2});
  // One collider is switched off by itself and the other through its object. Enabling the first
  // must not bring back the second.
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {}, 1).empty());
  a->SetEnabled(true);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {}, 1)), (std::vector<std::string>{"A"}));
}

TEST_F(RaycastTest, ColliderShapesFollowScaleRotationAndOffset) {
  auto* box = Box("Box", {0, 0}, {2, 1});
  box->SetOffset({1, 0});
  box->transform()->SetLocalScale({-2, 3, 1});  // mirrored and stretched
  box->transform()->SetRotation(90);

  // Local x from 0 to 2 mirrored and doubled: world y from 0 to -4; local y +-0.5 tripled: x +-1.5.
  EXPECT_TRUE(box->OverlapPoint({1.4f, -3.9f}));
  EXPECT_FALSE(box->OverlapPoint({1.6f, -2}));
  EXPECT_FALSE(box->OverlapPoint({0, 0.1f}));
  // The turned box spans x from -1.5 to 1.5 and y from -4 to 0, hence the centre at y = -2 and the
  // half sizes 1.5 and 2.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-4);
  EXPECT_NEAR(b.center.y, -2, 1e-4);
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-4);
  EXPECT_NEAR(b.extents.y, 2, 1e-4);

  auto* circle = Circle("Circle", {10, 0}, 1);
  // The larger absolute scale is 3, so the circle reaches from 10 to x = 13; the minus sign makes
  // no difference.
  circle->transform()->SetLocalScale({0.5f, -3, 1});
  EXPECT_TRUE(circle->OverlapPoint({12.9f, 0})) << "radius times the larger absolute scale";
  EXPECT_FALSE(circle->OverlapPoint({13.1f, 0}));
}

TEST_F(RaycastTest, ConcavePolygonAndEdges) {
  // A U shape: the notch between the arms is outside.
  auto* u = GameObject::Create("U")->AddComponent<PolygonCollider2D>();
  // The arms cover x from 0 to 1 and from 2 to 3, joined by a base up to y = 1, so (1.5, 2) lies
  // in the open notch.
  u->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_TRUE(u->OverlapPoint({0.5f, 2.5f}));
  EXPECT_TRUE(u->OverlapPoint({2.5f, 2.5f}));
  EXPECT_FALSE(u->OverlapPoint({1.5f, 2}));
  // At y = 2 the ray enters the left arm at x = 0 after 1 unit and later crosses the right arm,
  // yet only the nearest crossing is reported.
  auto hits = Physics2D::RaycastAll({-1, 2}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 1u) << "one collider, however many pieces the ray crosses";
  EXPECT_NEAR(hits[0].distance, 1, 1e-5);

  auto* line = GameObject::Create("Line")->AddComponent<EdgeCollider2D>();
  line->SetPoints({{5, -1}, {5, 1}, {7, 1}});
  // From x = 6 the ray ends at 4.5 and so passes the upright edge at x = 5 after 1 unit.
  hits = Physics2D::RaycastAll({6, 0}, {-1, 0}, 1.5f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Line"})) << "edges are hit from either side";
  EXPECT_NEAR(hits[0].distance, 1, 1e-5);
  EXPECT_FALSE(line->OverlapPoint({6, 0.5f})) << "an edge has no inside";
}

TEST_F(RaycastTest, BadInputFindsNothingAndWarns) {
  Box("Box", {0, 0}, {2, 2});
  int warnings = 0;
  int id = Debug::Subscribe([&](const LogEntry& e) { warnings += e.type == LogType::Warning; });
  float nan = std::nanf("");
  RaycastHit2D hits[4];
  EXPECT_EQ(Physics2D::Raycast({nan, 0}, {1, 0}, Physics2D::AllLayers, hits, 4, 10), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {nan, 0}, Physics2D::AllLayers, hits, 4, 10), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::AllLayers, hits, 4, nan), 0);
  EXPECT_FALSE(Physics2D::OverlapPoint({nan, nan}));
  // The subscriber writes to a local counter, so it has to be removed before the test returns.
  // This also keeps the valid casts below out of the count.
  Debug::Unsubscribe(id);
  // One warning for each of the four calls with a NaN, whether it stands in the origin, the
  // direction, the length or the point.
  EXPECT_EQ(warnings, 4);
  // A negative length is a point test, an unlimited one still works.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::AllLayers, hits, 4, -3), 1);
  EXPECT_EQ(Physics2D::Raycast({-50, 0}, {1, 0}, Physics2D::AllLayers, hits, 4), 1);
  EXPECT_NEAR(hits[0].distance, 49, 1e-3);
}

TEST_F(RaycastTest, DegenerateShapesAreNotInTheWorld) {
  // The three shapes have no area for different reasons: no height, no radius, and a scale of zero
  // on a box of ordinary size.
  auto* flat = Box("Flat", {0, 0}, {2, 0});
  auto* dot = Circle("Dot", {0, 0}, 0);
  auto* shrunk = Box("Shrunk", {0, 0}, {2, 2});
  shrunk->transform()->SetLocalScale({0, 0, 1});
  EXPECT_TRUE(Physics2D::RaycastAll({-5, 0}, {1, 0}, 10).empty());
  (void)flat;
  (void)dot;
  // Giving the scale back returns the box to the world without building it again, while the other
  // two stay out.
  shrunk->transform()->SetLocalScale({1, 1, 1});
  EXPECT_EQ(Names(Physics2D::RaycastAll({-5, 0}, {1, 0}, 10)), (std::vector<std::string>{"Shrunk"}));
}

TEST_F(RaycastTest, LayersAreNamedInOneTable) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  for (const char* name : {"Logic", "Floor", "Walls", "Effects", "Hero", "Boss"}) {
    int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  // An unknown name adds nothing to a mask, so its -1 is not turned into a bit.
  EXPECT_EQ(LayerMask::GetMask({"Logic", "Nope"}), LayerMask::Bit(LayerMask::NameToLayer("Logic")));
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
