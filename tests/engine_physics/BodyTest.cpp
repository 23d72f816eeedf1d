// Rigid bodies: following and writing transforms, moves, forces, mass, copies.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Engine;

namespace {

class BodyTest : public test::PhysicsTest {
 protected:
  // Places the object before adding the body, at z 3 so that a test can see whether physics
  // disturbs z. The box keeps its default size, one unit a side, which the distances below rely
  // on.
  static Rigidbody2D* Body(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 3});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    go->AddComponent<BoxCollider2D>();
    return rb;
  }
};

TEST_F(BodyTest, DynamicBodiesWriteTheirMotionBackAndFeelNoGravityByDefault) {
  EXPECT_EQ(Physics2D::gravity(), Vec2(0, 0));
  auto* rb = Body("Ball", {0, 0});
  rb->SetVelocity({3, 0});
  // Sixty steps of 1/60 s make one second, so 3 units per second lands at x = 3.
  Frame(60);
  Vec3 p = rb->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-6) << "no gravity";
  EXPECT_EQ(p.z, 3) << "z is kept";
  EXPECT_NEAR(rb->position().x, 3, 1e-3);

  Physics2D::SetGravity({0, -10});
  // Half of -10 over one second gives the -5 expected below.
  rb->SetGravityScale(0.5f);
  Frame(60);
  EXPECT_NEAR(rb->velocity().y, -5, 1e-2);
}

TEST_F(BodyTest, MovingTheTransformTeleportsEveryKindOfBody) {
  for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
    auto* rb = Body("Body", {0, 0}, type);
    Frame();
    rb->transform()->SetPosition({4, 5, 3});
    // Read before any step runs, so the body has to see the transform's new place at once. The
    // frames that follow check that stepping does not pull it back.
    EXPECT_EQ(rb->position(), Vec2(4, 5));
    Frame(2);
    EXPECT_EQ(Vec2(rb->transform()->position()), Vec2(4, 5));
    rb->SetPosition({-1, 2});
    EXPECT_EQ(Vec2(rb->transform()->position()), Vec2(-1, 2));
    EXPECT_EQ(rb->transform()->position().z, 3);
    // Removed at once so that the next body type starts alone in the world.
    DestroyImmediate(rb->gameObject());
  }
}

TEST_F(BodyTest, MovePositionLandsAtTheNextStep) {
  auto* kin = Body("Kinematic", {0, 0}, RigidbodyType2D::Kinematic);
  auto* dyn = Body("Dynamic", {0, 5});
  kin->MovePosition({1.25f, 0.5f});
  dyn->MovePosition({1, 5});
  EXPECT_EQ(kin->position(), Vec2(0, 0)) << "nothing moves before the step";
  Frame();
  EXPECT_EQ(kin->position(), Vec2(1.25f, 0.5f));
  EXPECT_EQ(Vec2(kin->transform()->position()), Vec2(1.25f, 0.5f));
  EXPECT_NEAR(dyn->position().x, 1, 1e-4);
  EXPECT_EQ(kin->velocity(), Vec2(0, 0)) << "the velocity is kept, not left at the sweep's";
  EXPECT_EQ(dyn->velocity(), Vec2(0, 0));
  Frame();
  EXPECT_NEAR(dyn->position().x, 1, 1e-4) << "one move, one step";
}

TEST_F(BodyTest, DynamicMovePositionStopsAtAWall) {
  Box("Wall", {2, 0}, {1, 4}, "Walls");
  auto* rb = Body("Boss", {0, 0});
  // A box turned by the contact would no longer reach exactly half a unit ahead, and the limits
  // below would not hold.
  rb->SetFreezeRotation(true);
  for (int i = 0; i < 20; ++i) {
    // Each target starts from where the body really is. Unblocked, 20 moves of 0.5 would reach x =
    // 10; the wall's face at 1.5 less the half width of 0.5 holds it near 1.0.
    rb->MovePosition(rb->position() + Vec2{0.5f, 0});
    Frame();
  }
  EXPECT_LT(rb->position().x, 1.05f) << "the wall's face is at 1.5, the box half a unit wide";
  EXPECT_GT(rb->position().x, 0.9f);
  EXPECT_NEAR(rb->rotation(), 0, 1e-4);
}

TEST_F(BodyTest, ForcesAndImpulsesMoveDynamicBodiesOnly) {
  auto* dyn = Body("Dynamic", {0, 0});
  auto* kin = Body("Kinematic", {5, 0}, RigidbodyType2D::Kinematic);
  dyn->SetMass(2);
  EXPECT_EQ(dyn->mass(), 2);
  dyn->AddForce({4, 0}, ForceMode2D::Impulse);
  kin->AddForce({4, 0}, ForceMode2D::Impulse);
  // No frame has run yet: an impulse changes the velocity at once, here 4 / 2 = 2.
  EXPECT_NEAR(dyn->velocity().x, 2, 1e-5) << "impulse / mass, whatever the collider's area";
  EXPECT_EQ(kin->velocity(), Vec2(0, 0));
  // Clears the impulse's velocity so that only the force counts: 120 / 2 / 60 = 1.
  dyn->SetVelocity({});
  dyn->AddForce({120, 0});
  Frame();
  EXPECT_NEAR(dyn->velocity().x, 1, 1e-4) << "force / mass over one 1/60 s step";
}

TEST_F(BodyTest, ChildCollidersJoinTheNearestBodyUpTheHierarchy) {
  auto* rb = Body("Boss", {0, 0});
  auto* arm = Box("Arm", {2, 0}, {1, 1}, "Default", rb->transform());
  // Inner sits between Arm and Hand with a body of its own, so the search upward from Hand ends
  // there and never gets to Boss.
  auto* inner = GameObject::Create("Inner", arm->transform());
  auto* innerBody = inner->AddComponent<Rigidbody2D>();
  auto* hand = Box("Hand", {4, 0}, {1, 1}, "Default", inner->transform());
  EXPECT_EQ(arm->attachedRigidbody(), rb);
  EXPECT_EQ(hand->attachedRigidbody(), innerBody);

  rb->SetVelocity({1, 0});
  Frame(60);
  EXPECT_NEAR(arm->bounds().center.x, 3, 1e-3) << "the arm rides on its body";
  EXPECT_TRUE(arm->OverlapPoint({3, 0}));

  // Without its body the arm becomes static where it stands; a new body takes it again.
  DestroyImmediate(innerBody);
  // With Inner's body gone, the search from Hand goes on through Arm to Boss.
  EXPECT_EQ(hand->attachedRigidbody(), rb);
  rb->gameObject()->GetComponent<Rigidbody2D>()->SetEnabled(false);
  EXPECT_EQ(arm->attachedRigidbody(), nullptr);
  // The collider must stay in queries even while no body carries it.
  EXPECT_TRUE(arm->OverlapPoint(arm->bounds().center));
  rb->SetEnabled(true);
  EXPECT_EQ(arm->attachedRigidbody(), rb);
}

TEST_F(BodyTest, ACollidersBodyFollowsItsParentAndItsContactsFollowItsLayer) {
  auto* first = Body("First", {0, 0}, RigidbodyType2D::Kinematic);
  auto* second = Body("Second", {10, 0}, RigidbodyType2D::Kinematic);
  auto* arm = Box("Arm", {1, 0}, {1, 1}, "Default", first->transform());
  EXPECT_EQ(arm->attachedRigidbody(), first);
  // Passing false keeps the local offset of 1, so the arm jumps to x = 11 beside the second body,
  // and one second at speed 1 brings it to 12.
  arm->transform()->SetParent(second->transform(), false);
  EXPECT_EQ(arm->attachedRigidbody(), second) << "re-parented onto another body, it hangs on that one";
  second->SetVelocity({1, 0});
  Frame(60);
  EXPECT_TRUE(arm->OverlapPoint({12, 0}));
  // Here the world position is kept. The second body moves on for another second, so an arm still
  // attached would be at 13, its box starting at 12.5 and missing the point tested.
  arm->transform()->SetParent(nullptr);
  EXPECT_EQ(arm->attachedRigidbody(), nullptr) << "taken off every body it stands on its own";
  Frame(60);
  EXPECT_TRUE(arm->OverlapPoint({12, 0}));

  // A layer switched just before a wall decides whether the wall stops the body.
  Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Hero"), LayerMask::NameToLayer("Walls"));
  Box("Wall", {3, -20}, {1, 4}, "Walls");
  // The box's right edge is at 2.45 and the wall's face at 2.5, a gap of 0.05.
  auto* hero = Body("Hero", {1.95f, -20});  // near enough that Box2D already pairs the two
  // This step must come before the layer change, so that the pair exists under the old layer and
  // has to be judged again.
  Frame();
  hero->gameObject()->SetLayer(LayerMask::NameToLayer("Hero"));
  hero->SetVelocity({10, 0});
  Frame(60);
  EXPECT_GT(hero->position().x, 5) << "on the Hero layer it passes the wall";
}

TEST_F(BodyTest, BodyTypeAndSimulatedSwitchAtRunTime) {
  auto* wall = Box("Wall", {2, 0}, {1, 4});
  auto* rb = Body("Boss", {0, 0}, RigidbodyType2D::Kinematic);
  // Half a second at 5 units per second gives x = 2.5, past the wall's centre at 2.
  rb->SetVelocity({5, 0});
  Frame(30);
  EXPECT_GT(rb->position().x, 2) << "kinematic bodies pass through static colliders";

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  // Moved back in front of the wall first, or the body would turn dynamic while still inside it.
  rb->transform()->SetPosition({0, 0, 0});
  rb->SetVelocity({5, 0});
  Frame(30);
  EXPECT_LT(rb->position().x, 1.1f) << "dynamic ones do not";

  rb->SetSimulated(false);
  // A ray of no length from the body's own centre, a point its box covers.
  EXPECT_TRUE(Physics2D::RaycastAll(rb->position(), {}, 0).empty()) << "an unsimulated body is in no query";
  auto* box = rb->GetComponent<BoxCollider2D>();
  EXPECT_FALSE(box->OverlapPoint(rb->position()));
  EXPECT_FALSE(Physics2D::Distance(box, wall).isValid);
  rb->SetSimulated(true);
  EXPECT_TRUE(Physics2D::Distance(box, wall).isValid);
}

TEST_F(BodyTest, InstantiatedCopiesHaveTheirOwnBodies) {
  auto* original = Body("Bat", {0, 0});
  original->SetMass(3);
  // Switched off before copying, so the copy's mass has to come from an inactive object, and the
  // copy is activated only after its body is found.
  original->gameObject()->SetActive(false);
  auto* copy = Instantiate(original->gameObject(), {5, 0, 0}, 0);
  auto* copyBody = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(copyBody, nullptr);
  copy->SetActive(true);
  EXPECT_EQ(copyBody->mass(), 3);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), copy->GetComponent<BoxCollider2D>());
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0})) << "the inactive template is in no query";
  copyBody->SetVelocity({1, 0});
  Frame(60);
  EXPECT_NEAR(copy->transform()->position().x, 6, 1e-3);
  // Only the copy was given a velocity; the template staying at 0 shows that the two share no
  // body.
  EXPECT_EQ(original->transform()->position().x, 0);
}

}  // namespace
