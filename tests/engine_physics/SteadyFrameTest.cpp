// What colliders cost a steady frame: moving, mirroring and asking where they are touch no heap.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "bench/Allocations.h"

using namespace Engine;

namespace {

class SteadyFrameTest : public test::PhysicsTest {};

TEST_F(SteadyFrameTest, MovingMirroringAndAskingWhereCollidersAreAllocatesNothing) {
  // A trigger on no body, one on a body, a solid box and a circle: each moved, turned about and
  // asked for its bounds every frame, as a flying enemy's contact box is.
  std::vector<Collider2D*> colliders;
  for (int i = 0; i < 3; ++i) {
    BoxCollider2D* box = Box("Box " + std::to_string(i), {i * 3.f, 0}, {1, 0.5f});
    box->SetIsTrigger(i < 2);
    if (i == 1) box->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    colliders.push_back(box);
  }
  colliders.push_back(Circle("Circle", {10, 0}, 0.5f));
  auto step = [&](int frame) {
    float x = 0;
    for (Collider2D* c : colliders) {
      Transform* t = c->transform();
      t->SetPosition({t->position().x + 0.05f, 0.01f * frame, 0});
      t->SetLocalScale({frame % 2 ? -1.f : 1.f, 1, 1});
      x += c->bounds().center.x;
    }
    Frame();
    return x;
  };
  step(0);  // the first frames, one of each facing, build what the later ones reuse
  step(1);

  long before = bench::threadAllocations;
  float moved = 0;
  for (int frame = 2; frame <= 31; ++frame) moved += step(frame);
  EXPECT_EQ(bench::threadAllocations - before, 0);
  EXPECT_GT(moved, 0);

  // The bounds follow the moves: the first box has gone 32 steps of 0.05 to the right.
  Bounds b = colliders[0]->bounds();
  EXPECT_NEAR(b.center.x, 32 * 0.05f, 1e-4);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4);
}

}  // namespace
