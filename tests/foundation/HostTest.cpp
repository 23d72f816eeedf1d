/*
 * Checks that one shared host object is found or made on demand, that typed children hang under
 * it, and that its debug text and the static Extensions helpers behave. Global::Share yields the
 * host named "Morvanta", and Global::Child looks below that host by type name before making
 * anything. A host already in the world changes what Share returns, so the cases that need one
 * create it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/Extensions.h"
#include "foundation/Global.h"
#include "support/World.h"

using namespace Engine;
using Morvanta::Global;

namespace {
class HostTest : public test::HeadlessTest {};
}  // namespace

TEST_F(HostTest, ShareMakesOneHostAtOriginWithScaleZero) {
  Global* g = Global::Share();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->gameObject()->name(), "Morvanta");
  EXPECT_EQ(g->transform()->position(), Vec3{});
  EXPECT_EQ(g->transform()->localScale(), Vec3{});
  EXPECT_EQ(Global::Share(), g);
  EXPECT_EQ(g->gameObject()->scene(), SceneManager::PersistentScene());
}

TEST_F(HostTest, ShareReusesAnExistingActiveHost) {
  auto* existing = GameObject::Create("Morvanta");
  auto* ads = GameObject::Create("Ads", existing->transform());
  Global* g = Global::Share();
  // The object was created bare, so Share has to match it by name and put the Global on it.
  EXPECT_EQ(g->gameObject(), existing);
  int hosts = 0;
  for (GameObject* go : GameObject::AllObjects())
    if (go->name() == "Morvanta") ++hosts;
  EXPECT_EQ(hosts, 1);
  (void)ads;
}

TEST_F(HostTest, ChildIsMadeOnceAndRemadeAfterDestruction) {
  Coro* first = Global::Child<Coro>();
  ASSERT_NE(first, nullptr);
  // The id is copied now because the component may not be read once its object is destroyed.
  // Comparing ids also holds if the second object lands at the same address.
  auto firstId = first->GetInstanceID();
  EXPECT_EQ(first->gameObject()->name(), "Coro");
  EXPECT_EQ(first->transform()->parent(), Global::Share()->transform());
  EXPECT_EQ(Global::Child<Coro>(), first);
  DestroyImmediate(first->gameObject());
  Coro* second = Global::Child<Coro>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(second->gameObject()->name(), "Coro");
}

TEST_F(HostTest, ChildFindsAnExistingChildByTypeName) {
  auto* host = GameObject::Create("Morvanta");
  auto* coroObject = GameObject::Create("Coro", host->transform());
  // Without this offset the zero expected below would hold even if the lookup left the transform
  // alone.
  coroObject->transform()->SetLocalPosition({4, 4, 0});
  Coro* c = Global::Child<Coro>();
  EXPECT_EQ(c->gameObject(), coroObject);
  EXPECT_EQ(coroObject->transform()->localPosition(), Vec3{}) << "reset when first looked up";
}

TEST_F(HostTest, DebugLogKeepsErrorsAndExceptionsOnlyAndAtMostAHundred) {
  Global* g = Global::Share();
  Application::Step();  // start step subscribes to the log
  Debug::Log("plain");
  Debug::LogWarning("warn");
  Debug::LogError("bad one");
  Debug::LogException("thrown");
  EXPECT_EQ(g->debugLog, "bad one\nthrown");
  for (int i = 0; i < 150; ++i) Debug::LogError("e" + std::to_string(i));
  // 152 texts have been kept so far, the two above and e0 to e149. The last hundred are e50 to
  // e149, and joining a hundred texts takes 99 line breaks with none at the end.
  EXPECT_EQ(g->debugLog.rfind("e50\n", 0), 0u) << "oldest texts drop out";
  EXPECT_EQ(std::count(g->debugLog.begin(), g->debugLog.end(), '\n'), 99);
}

TEST(ExtensionsTest, RotateAndInRange) {
  Vec2 r = Extensions::Rotate({1, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // The result is normalised as well as turned: (3, 4) has length 5, so a turn of 0 degrees gives
  // (0.6, 0.8).
  Vec2 n = Extensions::Rotate({3, 4}, 0);
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
  EXPECT_EQ(Extensions::Rotate({0, 0}, 45), Vec2{}) << "a zero vector stays zero";
  EXPECT_TRUE(Extensions::InRange(1, 1, 2));
  EXPECT_TRUE(Extensions::InRange(2, 1, 2));
  EXPECT_FALSE(Extensions::InRange(2.01f, 1, 2));
}

TEST_F(HostTest, ChildHelpers) {
  auto* parent = GameObject::Create("P");
  auto* a = Extensions::CreateChild(parent, "X", true);
  // With true a child of that name is reused; with false a second "X" is added beside it.
  EXPECT_EQ(Extensions::CreateChild(parent, "X", true), a);
  auto* b = Extensions::CreateChild(parent, "X", false);
  EXPECT_NE(a, b);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  EXPECT_EQ(Extensions::Find(parent->transform(), {}), parent->transform());
  EXPECT_EQ(Extensions::Find(parent->transform(), {"X"}), a->transform());
  EXPECT_EQ(Extensions::Find(parent->transform(), {"X", "Y"}), nullptr);
  Extensions::SetLayer(parent, 7, true);
  EXPECT_EQ(b->layer(), 7);
  Extensions::DestoryChildren(parent->transform());
  EXPECT_EQ(parent->transform()->childCount(), 0);
  Extensions::DestoryChildren(parent->transform());
}

TEST_F(HostTest, FullyContainsComparesBoundingBoxes) {
  auto* big = GameObject::Create("Big")->AddComponent<BoxCollider2D>();
  big->SetSize({4, 4});
  auto* small = GameObject::Create("Small")->AddComponent<BoxCollider2D>();
  small->SetSize({1, 1});
  EXPECT_TRUE(Extensions::FullyContains(big, small));
  EXPECT_FALSE(Extensions::FullyContains(small, big));
  // The big box spans -2 to 2 in x and the small one now spans 1.3 to 2.3, so its right edge
  // sticks out.
  small->transform()->SetPosition({1.8f, 0, 0});
  EXPECT_FALSE(Extensions::FullyContains(big, small)) << "half outside";
  EXPECT_FALSE(Extensions::FullyContains(nullptr, small));
}
