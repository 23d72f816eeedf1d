// Overlap tests and collider-to-collider distance, as the hit tests of strikes and attacks use them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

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
  // The boss box spans -1 to 1 on both axes. The circle at x = 4 with radius 1 begins at 3, which
  // leaves a gap of 2. On the diagonal the nearest point is the corner (1, 1), sqrt(18) or about
  // 4.24 from the centre, less the radius. Touching already counts as overlapped, and an overlap
  // has distance 0, not a negative depth.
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
  // Far begins at x = 9 and the boss box ends at x = 1, so the nearest points lie on those two
  // sides. The normal points from the first collider to the second.
  auto* far = Box("Far", {10, 0}, {2, 2});
  ColliderDistance2D d = boss->Distance(far);
  EXPECT_NEAR(d.pointA.x, 1, 1e-4);
  EXPECT_NEAR(d.pointB.x, 9, 1e-4);
  EXPECT_NEAR(d.normal.x, 1, 1e-4);
}

TEST_F(QueryTest, DistanceIsInvalidForMissingOrSwitchedOffColliders) {
  for (bool trigger : {false, true}) {
    // Both passes start from an emptied world, so the solid pair of the first cannot meet the
    // triggers of the second.
    Application::Reset();
    auto* boss = Box("BossBox", {0, 0}, {2, 2});
    auto* strike = Box("Strike", {0, 0}, {1, 1});
    strike->SetIsTrigger(trigger);
    EXPECT_FALSE(Physics2D::Distance(boss, nullptr).isValid);
    // A collider against itself has no distance, although it covers the same place.
    EXPECT_FALSE(Physics2D::Distance(boss, boss).isValid);

    strike->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Distance(boss, strike).isValid) << trigger;
    EXPECT_FALSE(Physics2D::Distance(boss, strike).isOverlapped) << trigger;
    // The hero's strike switches its collider on, tests it at once, and switches it off again.
    strike->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Distance(boss, strike).isOverlapped) << trigger;
    strike->SetEnabled(false);

    // Enabling the collider while its object is inactive must not bring it back: both switches
    // have to be on. Activating the object afterwards is enough, without a frame in between.
    strike->gameObject()->SetActive(false);
    strike->SetEnabled(true);
    EXPECT_FALSE(Physics2D::Distance(boss, strike).isValid) << trigger;
    strike->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics2D::Distance(boss, strike).isOverlapped) << trigger;
  }
}

TEST_F(QueryTest, TriggerIsFoundOnlyWhereItIsWhateverItHangsOn) {
  // A pickup without a body is carried off by a body, set down, switched off and on, made solid
  // and a trigger again: after each change the queries find it once, where it is now, and
  // nothing where it was.
  auto* soul = Circle("Soul", {0, 0}, 0.5f);
  soul->SetIsTrigger(true);
  auto* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetPosition({5, 0, 0});
  auto* body = carrier->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  ContactFilter2D solidOnly;
  solidOnly.useTriggers = false;

  struct Step {
    const char* what;
    std::function<void()> change;
    Vec2 at;
    bool onBody;
    bool solid;
  };
  // The steps build on one another, so their order matters. Picking up passes false and keeps the
  // local position (0, 0), which puts the soul on the carrier at (5, 0). Setting down keeps the
  // world position instead, so it stays at (10, 0).
  const Step steps[] = {
      {"without a body", [] {}, {0, 0}, false, false},
      {"picked up", [&] { soul->transform()->SetParent(carrier->transform(), false); }, {5, 0}, true, false},
      {"carried", [&] { carrier->transform()->SetPosition({10, 0, 0}); }, {10, 0}, true, false},
      {"set down", [&] { soul->transform()->SetParent(nullptr); }, {10, 0}, false, false},
      {"moved", [&] { soul->transform()->SetPosition({-5, 0, 0}); }, {-5, 0}, false, false},
      {"switched off and on", [&] {
         // The off state is checked inside the step, because the loop below looks only after the
         // collider is on again.
         soul->SetEnabled(false);
         EXPECT_TRUE(Physics2D::OverlapPointAll({-5, 0}).empty());
         EXPECT_FALSE(soul->OverlapPoint({-5, 0}));
         soul->SetEnabled(true);
       }, {-5, 0}, false, false},
      {"made solid", [&] { soul->SetIsTrigger(false); }, {-5, 0}, false, true},
      {"a trigger again", [&] { soul->SetIsTrigger(true); }, {-5, 0}, false, false},
      {"its carrier gone", [&] {
         // The world position is kept here, so the soul stays at (-5, 0) although the carrier
         // stands at (10, 0). The query that follows runs while the soul still belongs to the
         // body.
         soul->transform()->SetParent(carrier->transform());
         (void)Physics2D::OverlapPoint({0, 0});
         // Only the body component goes, not the carrier object, so the soul must still be found,
         // now without a body.
         DestroyImmediate(body);
       }, {-5, 0}, false, false},
  };
  std::vector<Vec2> visited;
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(s.at)), (std::vector<std::string>{"Soul"})) << s.what;
    // The probe circle covers x from 0.4 to 1.0 beside the soul's centre and so laps over its edge
    // at 0.5 by 0.1.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(s.at + Vec2{0.7f, 0}, 0.3f)), (std::vector<std::string>{"Soul"}))
        << s.what;
    EXPECT_EQ(Names(Physics2D::RaycastAll(s.at + Vec2{0, -5}, {0, 1}, 10)), (std::vector<std::string>{"Soul"}))
        << s.what;
    EXPECT_TRUE(soul->OverlapPoint(s.at)) << s.what;
    EXPECT_EQ(soul->attachedRigidbody() != nullptr, s.onBody) << s.what;
    RaycastHit2D hits[2];
    // Without direction or length the cast tests the point itself. The filter leaves triggers out,
    // so it finds the soul only in the step that made it solid.
    EXPECT_EQ(Physics2D::Raycast(s.at, {}, solidOnly, hits, 2, 0), s.solid ? 1 : 0) << s.what;
    for (Vec2 before : visited) {
      // Several steps leave the soul where it was, and a place it has now must not be expected
      // empty.
      if (before == s.at) continue;
      EXPECT_TRUE(Physics2D::OverlapPointAll(before).empty()) << s.what;
    }
    visited.push_back(s.at);
  }
}

TEST_F(QueryTest, LayerMasksFindTriggersOnTheLayerTheyAreOnNow) {
  // Pickups on one layer, then one of them moved to another, then gone: a mask of either layer
  // finds exactly what is on it at the time.
  int effects = LayerMask::GetMask({"Effects"}), logic = LayerMask::GetMask({"Logic"});
  auto* a = Circle("A", {0, 0}, 0.5f, "Effects");
  auto* b = Circle("B", {0, 0}, 0.5f, "Effects");
  for (auto* c : {a, b}) c->SetIsTrigger(true);
  // The two circles share one centre, so the check does not depend on their order.
  EXPECT_THAT(Names(Physics2D::OverlapPointAll({0, 0}, effects)), testing::UnorderedElementsAre("A", "B"));
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, logic).empty());

  // No frame runs between the layer change and the queries, so they have to see the new layer by
  // themselves.
  a->gameObject()->SetLayer(LayerMask::NameToLayer("Logic"));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, logic)), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, -5}, {0, 1}, 10, logic)), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1, effects)), (std::vector<std::string>{"B"}));

  DestroyImmediate(b->gameObject());
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, effects).empty());
  a->gameObject()->SetLayer(LayerMask::NameToLayer("Effects"));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, effects)), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, logic).empty());
}

TEST_F(QueryTest, OverlapPointCircleAndBox) {
  // The floor spans -5 to 5 and lies under nearly every probe below, which is why those after a
  // single other collider mask it out.
  Box("Floor", {0, 0}, {10, 10}, "Floor");
  Box("Crate", {3, 0}, {1, 1});
  Circle("Mine", {-3, 0}, 0.5f, "Logic");
  int floor = LayerMask::GetMask({"Floor"});

  EXPECT_THAT(Names(Physics2D::OverlapPointAll({3, 0})), testing::UnorderedElementsAre("Floor", "Crate"));
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, floor)->name(), "Floor");
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, floor)->name(), "Floor") << "the edge counts";

  // The mine covers x from -3.5 to -2.5. From -1.5 a radius of 1.1 reaches -2.6 and finds it,
  // while 0.9 ends at -2.4 and misses.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-1.5f, 0}, 1.1f, LayerMask::GetMask({"Logic"}))),
            (std::vector<std::string>{"Mine"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({-1.5f, 0}, 0.9f, LayerMask::GetMask({"Logic"})).empty());

  // A box turned 45 degrees reaches the crate with its corner.
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.5f, 1.5f}, 45, ~floor)->name(), "Crate");
  // Upright, the box ends at 1.5 + 0.75 = 2.25, short of the crate's side at 2.5. Turned, its
  // corner reaches 1.5 + 1.06 = 2.56.
  EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.5f, 1.5f}, 0, ~floor), nullptr);
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {8, 2}, 0).size(), 3u);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0, ~floor)->name(), "Crate") << "a zero radius is a point test";
}

TEST_F(QueryTest, SolidContactsAreTouchingUntilTheyPart) {
  auto* floor = Box("Wall", {0, -1}, {10, 1});
  // The crate's bottom is at -0.45 and the wall's top at -0.5. At one unit per second the gap of
  // 0.05 closes in about three frames, well within the ten below.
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

  // Switching one collider off ends the contact for both sides at once, without another step.
  crate->SetEnabled(false);
  EXPECT_FALSE(crate->IsTouching(floor));
  EXPECT_EQ(floor->GetContacts(contacts, 1), 0);
}

}  // namespace
