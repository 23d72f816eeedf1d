#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Spline.h"
#include "support/World.h"

using namespace Engine;

namespace {

class SplineTest : public test::HeadlessTest {
 protected:
  // An S-shaped path whose handles bunch the curve's parameter at the ends: evaluating it by
  // parameter instead of length would give very uneven steps.
  static BezierSpline* MakeS(Transform* parent = nullptr) {
    auto* go = GameObject::Create("[Spline]", parent);
    auto* s = go->AddComponent<BezierSpline>();
    s->SetAnchors({{{0, 0, 0}, {}, {6, 0, 0}},
                   {{4, 3, 0}, {-0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}},
                   {{0, 6, 0}, {5, 0, 0}, {}}});
    return s;
  }

  // Length of a stretch of the path, from many small chords of GetPoint.
  static float Measured(const BezierSpline* s, float from, float to, int steps = 400) {
    float len = 0;
    Vec3 prev = s->GetPoint(from);
    for (int i = 1; i <= steps; ++i) {
      Vec3 p = s->GetPoint(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
      len += Vec3::Distance(prev, p);
      prev = p;
    }
    return len;
  }

  // The same path's length straight from its Bézier pieces, without the spline's own code.
  static float Reference(const std::vector<BezierAnchor>& a) {
    float len = 0;
    for (size_t k = 0; k + 1 < a.size(); ++k) {
      Vec3 p0 = a[k].position, p1 = p0 + a[k].outHandle, p3 = a[k + 1].position, p2 = p3 + a[k + 1].inHandle;
      Vec3 prev = p0;
      for (int i = 1; i <= 20000; ++i) {
        float u = static_cast<float>(i) / 20000.f, v = 1 - u;
        Vec3 p = p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
        len += Vec3::Distance(prev, p);
        prev = p;
      }
    }
    return len;
  }
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST_F(SplineTest, EqualFractionsGiveEqualLengths) {
  BezierSpline* s = MakeS();
  float total = Reference(s->anchors());
  EXPECT_NEAR(s->length(), total, total * 0.002f);
  for (int k = 0; k < 10; ++k) {
    float part = Measured(s, static_cast<float>(k) / 10, static_cast<float>(k + 1) / 10);
    EXPECT_NEAR(part, total / 10, total / 10 * 0.01f) << "tenth " << k;
  }
  ExpectNear(s->GetPoint(0), {0, 0});
  ExpectNear(s->GetPoint(1), {0, 6});
}

TEST_F(SplineTest, FractionsOutsideTheRange) {
  BezierSpline* s = MakeS();
  // Open: clamped to the ends.
  ExpectNear(s->GetPoint(-0.5f), {0, 0});
  ExpectNear(s->GetPoint(1.7f), {0, 6});
  // Closed: wrapped round, so one lap from a to a + 1 comes back to the start.
  s->SetClosed(true);
  ExpectNear(s->GetPoint(1.25f), s->GetPoint(0.25f));
  ExpectNear(s->GetPoint(-0.25f), s->GetPoint(0.75f));
  ExpectNear(s->GetPoint(3.6f), s->GetPoint(0.6f));
  ExpectNear(s->GetPoint(1), s->GetPoint(0));
  EXPECT_GT(s->length(), Reference(s->anchors())) << "the closing piece adds to the length";
  // Still even around the closing piece.
  float lap = s->length();
  EXPECT_NEAR(Measured(s, 0.9f, 1.1f), lap * 0.2f, lap * 0.2f * 0.01f);
}

TEST_F(SplineTest, FollowsItsObjectAndMirrorsWithANegativeParentScale) {
  auto* parent = GameObject::Create("Flip");
  parent->transform()->SetPosition({10, 0, 0});
  BezierSpline* s = MakeS(parent->transform());
  Vec3 before = s->GetPoint(0.3f);
  EXPECT_NEAR(before.x - 10, Vec3(MakeS()->GetPoint(0.3f)).x, 1e-3f);

  parent->transform()->SetLocalScale({-1, 1, 1});
  Vec3 mirrored = s->GetPoint(0.3f);
  EXPECT_NEAR(mirrored.x - 10, -(before.x - 10), 1e-3f);
  EXPECT_NEAR(mirrored.y, before.y, 1e-3f);

  // Moving an anchor changes the path at once.
  s->SetAnchorPosition(2, {10, 20, 0});
  ExpectNear(s->GetPoint(1), {10, 20});
  EXPECT_GT(s->length(), 20.f);
}

TEST_F(SplineTest, HandlesInWorldSpaceAndAddedAnchors) {
  auto* go = GameObject::Create("[Spline]");
  go->transform()->SetPosition({1, 1, 0});
  auto* s = go->AddComponent<BezierSpline>();
  ASSERT_EQ(s->anchorCount(), 2) << "a fresh spline has two anchors";
  EXPECT_EQ(s->AddAnchor(), 2);
  ExpectNear(s->GetAnchorPosition(2), {4, 1});  // a new anchor carries the path on by its last step
  s->SetOutHandle(0, {5, 5, 0});
  ExpectNear(s->GetOutHandle(0), {5, 5});
  EXPECT_EQ(s->anchors()[0].outHandle, (Vec3{5, 4, 0})) << "kept as a local offset from its anchor";
}

TEST_F(SplineTest, BadAnchorIndexIsAnError) {
  std::vector<std::string> errors;
  int id = Debug::Subscribe([&](const LogEntry& e) {
    if (e.type == LogType::Error) errors.push_back(e.message);
  });
  auto* s = GameObject::Create("[Spline]")->AddComponent<BezierSpline>();
  s->SetAnchorPosition(5, {1, 1, 0});
  Debug::Unsubscribe(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("anchor 5"), std::string::npos);
  EXPECT_EQ(s->anchorCount(), 2);
}

TEST_F(SplineTest, FollowerPlacesItsTarget) {
  BezierSpline* s = MakeS();
  auto* bat = GameObject::Create("Bat");
  bat->transform()->SetPosition({0, 0, 2});
  auto* f = GameObject::Create("Follower")->AddComponent<SplineFollower>();
  f->spline = s;
  f->target = bat->transform();
  f->Set(0.4f);
  ExpectNear(bat->transform()->position(), s->GetPoint(0.4f));
  EXPECT_FLOAT_EQ(bat->transform()->position().z, 2) << "the follower keeps the target's depth";

  f->follow = true;
  f->speed = 0.5f;
  RunFor(0.5f);
  ExpectNear(bat->transform()->position(), s->GetPoint(0.65f), 2e-2f);
  EXPECT_NEAR(f->position, 0.65f, 1e-3f);
}
