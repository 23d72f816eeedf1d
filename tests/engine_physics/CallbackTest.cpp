// Collision and trigger callbacks: once per enter and exit, to the collider's object and its body's.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PhysicsFixture.h"

using namespace Engine;

namespace {

// Counts every callback it hears, by kind and by the other collider's name.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
  std::map<std::string, int> heard;
  std::vector<std::string> order;
  Vec2 lastNormal;
  std::string lastTransform;

  void Note(const std::string& what, const Collider2D* other) {
    heard[what]++;
    order.push_back(what + ":" + other->name());
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("CollisionEnter", c.collider);
    lastNormal = c.contactCount ? c.GetContact(0).normal : Vec2{};
    lastTransform = c.transform->gameObject()->name();
  }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider); }
  void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }
  int n(const std::string& what) const {
    auto it = heard.find(what);
    return it == heard.end() ? 0 : it->second;
  }
};

// Turns off what it touches and destroys its own object on the spot.
class Killer : public Component {
  ENGINE_COMPONENT(Killer)
  void OnTriggerEnter2D(Collider2D* other) override {
    other->SetEnabled(false);
    DestroyImmediate(gameObject());
  }
};

// Eats whatever enters it, on the spot.
class Eater : public Component {
  ENGINE_COMPONENT(Eater)
  void OnTriggerEnter2D(Collider2D* other) override { DestroyImmediate(other->gameObject()); }
};

class CallbackTest : public test::PhysicsTest {};

TEST_F(CallbackTest, TriggerEntersOnceStaysEachStepAndExitsOnce) {
  auto* zone = Box("Lava", {0, 0}, {2, 2});
  zone->SetIsTrigger(true);
  auto* zoneEar = zone->gameObject()->AddComponent<Listener>();

  auto* hero = GameObject::Create("Hero");
  hero->transform()->SetPosition({5, 0, 0});
  hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* heroEar = hero->AddComponent<Listener>();
  auto* feet = Box("Feet", {5, 0}, {1, 1}, "Default", hero->transform());
  auto* feetEar = feet->gameObject()->AddComponent<Listener>();

  Frame(3);
  EXPECT_TRUE(zoneEar->heard.empty());

  hero->transform()->SetPosition({0.5f, 0, 0});
  Frame();
  EXPECT_EQ(zoneEar->n("TriggerEnter"), 1);
  EXPECT_EQ(feetEar->n("TriggerEnter"), 1);
  EXPECT_EQ(heroEar->n("TriggerEnter"), 1) << "the body's object hears about its child colliders";
  EXPECT_EQ(zoneEar->order.front(), "TriggerEnter:Feet");
  EXPECT_EQ(heroEar->order.front(), "TriggerEnter:Lava");
  EXPECT_TRUE(zone->IsTouching(feet));
  Collider2D* contacts[2] = {};
  EXPECT_EQ(zone->GetContacts(contacts, 2), 1);
  EXPECT_EQ(contacts[0], feet);

  Frame(4);
  EXPECT_EQ(zoneEar->n("TriggerEnter"), 1);
  EXPECT_EQ(zoneEar->n("TriggerStay"), 4);

  hero->transform()->SetPosition({5, 0, 0});
  Frame(3);
  EXPECT_EQ(zoneEar->n("TriggerExit"), 1);
  EXPECT_EQ(heroEar->n("TriggerExit"), 1);
  EXPECT_EQ(zoneEar->n("TriggerStay"), 4);
  EXPECT_FALSE(zone->IsTouching(feet));

  // A zone switched off as a trigger and on again, while the hero stands in it.
  zone->SetIsTrigger(false);
  hero->transform()->SetPosition({0.5f, 0, 0});
  Frame(2);
  EXPECT_EQ(zoneEar->n("TriggerEnter"), 1);
  zone->SetIsTrigger(true);
  Frame();
  EXPECT_EQ(zoneEar->n("TriggerEnter"), 2);
}

// Hears collisions only: triggers are none of its business.
class Bumper : public Component {
  ENGINE_COMPONENT(Bumper)
  int bumps = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++bumps; }
};

TEST_F(CallbackTest, AnOverlapNoOneHearsSendsNothingYetIsKnownAndAnEarAddedOrCopiedLaterHearsIt) {
  // A pickup without a listener over a hero that hears collisions only.
  auto* hero = GameObject::Create("Hero");
  hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  hero->AddComponent<Bumper>();
  auto* feet = Box("Feet", {0, 0}, {1, 1}, "Default", hero->transform());
  auto* pickup = Box("Pickup", {0.2f, 0}, {0.5f, 0.5f});
  pickup->SetIsTrigger(true);
  Frame(2);
  EXPECT_TRUE(pickup->IsTouching(feet)) << "the overlap is known though no one hears it";

  // An ear added while they overlap hears the overlap go on, then end.
  auto* ear = pickup->gameObject()->AddComponent<Listener>();
  Frame(2);
  EXPECT_EQ(ear->n("TriggerStay"), 2);
  EXPECT_EQ(ear->n("TriggerEnter"), 0);
  hero->transform()->SetPosition({5, 0, 0});
  Frame();
  EXPECT_EQ(ear->n("TriggerExit"), 1);

  // A copy carries its ear: it hears its own overlap from the start.
  GameObject* copy = Instantiate(pickup->gameObject(), {5.2f, 0, 0}, 0);
  Frame();
  auto* copied = copy->GetComponent<Listener>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->n("TriggerEnter"), 1);
  EXPECT_EQ(hero->GetComponent<Bumper>()->bumps, 0);
}

TEST_F(CallbackTest, TriggerMeetsWhateverMovesButTwoStillCollidersNeverMeet) {
  struct Case {
    const char* what;
    bool withBody;
    RigidbodyType2D type;
    bool meets;
  };
  const Case cases[] = {
      {"no body", false, RigidbodyType2D::Static, false},
      {"static body", true, RigidbodyType2D::Static, false},
      {"kinematic body", true, RigidbodyType2D::Kinematic, true},
      {"dynamic body", true, RigidbodyType2D::Dynamic, true},
  };
  for (const Case& c : cases) {
    Application::Reset();
    Time::setFixedDeltaTime(1.f / 60.f);
    auto* zone = Box("Zone", {0, 0}, {2, 2});
    zone->SetIsTrigger(true);
    auto* ear = zone->gameObject()->AddComponent<Listener>();
    auto* other = Box("Other", {0.5f, 0}, {1, 1});
    if (c.withBody) other->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(c.type);
    Frame(2);
    EXPECT_EQ(ear->n("TriggerEnter"), c.meets ? 1 : 0) << c.what;
  }
}

TEST_F(CallbackTest, TriggerWithoutABodyMovedByItsTransformMeetsAStillBody) {
  // A soul pickup flying at the hero, who stands still: through the hero's box and out again.
  int heroLayer = LayerMask::NameToLayer("Hero"), effects = LayerMask::NameToLayer("Effects");
  auto* hero = Box("Hero", {0, 0}, {1, 1}, "Hero");
  hero->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* heroEar = hero->gameObject()->AddComponent<Listener>();
  auto* soul = Circle("Soul", {8, 0}, 0.3f, "Effects");
  soul->SetIsTrigger(true);
  auto* soulEar = soul->gameObject()->AddComponent<Listener>();
  Frame();
  // Steps of a quarter: seven of them (x from 0.75 to -0.75) overlap the box.
  for (float x = 8; x > -8; x -= 0.25f) {
    soul->transform()->SetPosition({x, 0, 0});
    Frame();
    EXPECT_EQ(soul->IsTouching(hero), std::fabs(x) < 0.8f) << x;
  }
  for (Listener* ear : {heroEar, soulEar}) {
    EXPECT_EQ(ear->n("TriggerEnter"), 1);
    EXPECT_EQ(ear->n("TriggerStay"), 6);
    EXPECT_EQ(ear->n("TriggerExit"), 1);
  }
  ASSERT_FALSE(heroEar->order.empty());
  EXPECT_EQ(heroEar->order.front(), "TriggerEnter:Soul");

  // Far off and straight back in: a jump much longer than the pickup's own box.
  soul->transform()->SetPosition({500, 500, 0});
  Frame();
  soul->transform()->SetPosition({0.2f, 0, 0});
  Frame();
  EXPECT_EQ(heroEar->n("TriggerEnter"), 2);

  // Layers that do not meet part them, though they still overlap.
  Physics2D::IgnoreLayerCollision(heroLayer, effects);
  Frame();
  EXPECT_EQ(heroEar->n("TriggerExit"), 2);
  Frame();
  EXPECT_EQ(heroEar->n("TriggerEnter"), 2);
}

TEST_F(CallbackTest, DisablingOrDeactivatingEndsTheOverlap) {
  auto* zone = Box("Zone", {0, 0}, {2, 2});
  zone->SetIsTrigger(true);
  auto* ear = zone->gameObject()->AddComponent<Listener>();
  auto* mover = GameObject::Create("Mover");
  mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = mover->AddComponent<BoxCollider2D>();
  Frame();
  ASSERT_EQ(ear->n("TriggerEnter"), 1);

  box->SetEnabled(false);
  Frame();
  EXPECT_EQ(ear->n("TriggerExit"), 1);
  box->SetEnabled(true);
  Frame();
  EXPECT_EQ(ear->n("TriggerEnter"), 2);

  mover->SetActive(false);
  Frame(2);
  EXPECT_EQ(ear->n("TriggerExit"), 2);
  EXPECT_EQ(ear->n("TriggerEnter"), 2);
  mover->SetActive(true);
  Frame();
  EXPECT_EQ(ear->n("TriggerEnter"), 3);

  // A trigger whose body leaves the simulation meets nothing until it is back.
  auto* spirit = Box("Spirit", {0, 0}, {1, 1});
  spirit->SetIsTrigger(true);
  auto* spiritBody = spirit->gameObject()->AddComponent<Rigidbody2D>();
  spiritBody->SetBodyType(RigidbodyType2D::Kinematic);
  auto* spiritEar = spirit->gameObject()->AddComponent<Listener>();
  Frame();
  ASSERT_EQ(spiritEar->n("TriggerEnter"), 2) << "the zone and the mover";
  spiritBody->SetSimulated(false);
  Frame(2);
  EXPECT_EQ(spiritEar->n("TriggerExit"), 2);
  EXPECT_EQ(spiritEar->n("TriggerEnter"), 2);
  spiritBody->SetSimulated(true);
  Frame();
  EXPECT_EQ(spiritEar->n("TriggerEnter"), 4);
  DestroyImmediate(spirit->gameObject());
  int zoneExits = ear->n("TriggerExit");
  Frame();
  EXPECT_EQ(ear->n("TriggerExit"), zoneExits) << "no exit about a collider that is gone";

  // A collider destroyed while inside: nothing dangles, and no callback names a collider that is gone.
  Destroy(mover);
  Frame();
  int stays = ear->n("TriggerStay"), exits = ear->n("TriggerExit");
  Frame(2);
  EXPECT_EQ(ear->n("TriggerExit"), exits);
  EXPECT_EQ(ear->n("TriggerStay"), stays);
  EXPECT_EQ(zone->GetContacts(nullptr, 0), 0);
  Collider2D* contacts[1];
  EXPECT_EQ(zone->GetContacts(contacts, 1), 0);
}

TEST_F(CallbackTest, DynamicBodyHittingAWallEntersOnceAndExitsOnce) {
  auto* wall = Box("Wall", {3, 0}, {1, 10}, "Walls");
  auto* wallEar = wall->gameObject()->AddComponent<Listener>();
  auto* boss = GameObject::Create("Boss");
  auto* rb = boss->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  auto* bossEar = boss->AddComponent<Listener>();
  // A concave body made of several pieces still meets the wall once.
  auto* body = GameObject::Create("BossBody", boss->transform())->AddComponent<PolygonCollider2D>();
  body->SetPoints({{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {0, 0}, {-0.5f, 1}});

  rb->SetVelocity({10, 0});
  Frame(30);
  EXPECT_EQ(bossEar->n("CollisionEnter"), 1);
  EXPECT_EQ(wallEar->n("CollisionEnter"), 1);
  EXPECT_EQ(bossEar->order.front(), "CollisionEnter:Wall");
  EXPECT_EQ(wallEar->order.front(), "CollisionEnter:BossBody");
  EXPECT_EQ(wallEar->lastTransform, "Boss") << "the other side's body transform";
  EXPECT_NEAR(bossEar->lastNormal.x, -1, 1e-3) << "the normal pushes the receiver out";
  EXPECT_NEAR(wallEar->lastNormal.x, 1, 1e-3);
  EXPECT_LT(boss->transform()->position().x, 2.6f) << "the wall stopped the body";
  EXPECT_TRUE(body->IsTouching(wall));
  EXPECT_EQ(wall->gameObject()->layer(), LayerMask::NameToLayer("Walls"));

  rb->SetVelocity({-10, 0});
  Frame(30);
  EXPECT_EQ(bossEar->n("CollisionExit"), 1);
  EXPECT_EQ(wallEar->n("CollisionExit"), 1);
  EXPECT_EQ(bossEar->n("CollisionEnter"), 1);
  EXPECT_FALSE(body->IsTouching(wall));
}

TEST_F(CallbackTest, IgnoredLayerPairsPassThrough) {
  int hero = LayerMask::NameToLayer("Hero"), walls = LayerMask::NameToLayer("Walls");
  Physics2D::IgnoreLayerCollision(hero, walls);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(walls, hero));
  Box("Wall", {3, 0}, {1, 10}, "Walls");
  auto* body = Box("Hero", {0, 0}, {1, 1}, "Hero");
  auto* rb = body->gameObject()->AddComponent<Rigidbody2D>();
  auto* ear = body->gameObject()->AddComponent<Listener>();
  rb->SetVelocity({10, 0});
  Frame(60);
  EXPECT_GT(body->transform()->position().x, 5);
  EXPECT_EQ(ear->n("CollisionEnter"), 0);

  Application::Reset();
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(walls, hero)) << "the table resets with the world";
}

TEST_F(CallbackTest, CallbacksMayDestroyAndDisableWithoutHarm) {
  // A projectile that, on its first trigger, turns off what it hit and destroys itself at once.
  auto* zone = Box("Zone", {0, 0}, {2, 2});
  zone->SetIsTrigger(true);
  auto* zoneEar = zone->gameObject()->AddComponent<Listener>();
  auto* shot = Box("Shot", {0, 0}, {0.5f, 0.5f});
  shot->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Handle<Killer> killer = shot->gameObject()->AddComponent<Killer>();
  Frame(3);
  EXPECT_FALSE(killer);
  EXPECT_FALSE(zone->enabled());
  EXPECT_LE(zoneEar->n("TriggerEnter"), 1) << "whichever side hears first, the other hears at most once";
  EXPECT_EQ(zoneEar->n("TriggerExit"), 0) << "no exit about a collider that is gone";
}

TEST_F(CallbackTest, LaterReceiversHearNothingOfAColliderDestroyedByAnEarlierOne) {
  auto* mouth = Box("Mouth", {0, 0}, {2, 2});
  mouth->SetIsTrigger(true);
  mouth->gameObject()->AddComponent<Eater>();
  auto* ear = mouth->gameObject()->AddComponent<Listener>();  // after the eater on the same object
  auto* soul = Box("Soul", {0, 0}, {0.5f, 0.5f});
  soul->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Handle<Collider2D> soulHandle = soul;
  Frame(2);
  EXPECT_FALSE(soulHandle);
  EXPECT_EQ(ear->n("TriggerEnter"), 0);
  EXPECT_EQ(ear->n("TriggerExit"), 0);
}

}  // namespace
