/*
 * Checks the maths helpers, curves and random numbers against values worked out by hand. Each case
 * calls static helpers or small value types directly, so no world or frame loop is needed. The
 * random generator is the exception to statelessness: its state is shared by the whole process, so
 * the test that needs a known sequence seeds it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Core.h"

using namespace Engine;

TEST(MathTest, ZeroVectorStaysZeroWhenNormalised) {
  EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
  EXPECT_EQ(Vec3{}.Normalized(), Vec3{});
  Vec2 n = Vec2{3, 4}.Normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(MathTest, AnglesAndInterpolation) {
  EXPECT_NEAR(Vec2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(Vec2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4);
  EXPECT_NEAR(Vec2::Angle({1, 0}, {-1, 0}), 180, 1e-3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
  // Wraps upwards for negative input: -0.5 + 2 = 1.5, where fmod would give -0.5.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // Goes the short way round, +20 degrees from 350, and leaves the result unwrapped: 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
}

TEST(MathTest, RoundsHalfToEven) {
  EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
  EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
  float v = 0, x = 0;
  float prev = 0;
  for (int i = 0; i < 600; ++i) {
    // v carries the velocity from one call to the next, so it must outlive the loop body. 600
    // steps of 1/60 s give 10 s to settle.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1 / 60.f);
    EXPECT_LE(x, 10.0f);
    EXPECT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10, 1e-3);
}

TEST(MathTest, CurvesUseHermiteTangents) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(2), 2);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // A flat start lags behind the straight line: 3t² - 2t³ is 0.028 at t = 0.1.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  AnimationCurve empty;
  EXPECT_FLOAT_EQ(empty.Evaluate(0.3f), 0);
}

TEST(RandomTest, SeededRangesAndBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 100));
  // The same seed must replay the same ten numbers.
  Random::InitState(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);

  std::set<int> seen;
  // With 2000 draws, missing one of three values by chance is practically impossible.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "integer ranges exclude max";
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
    EXPECT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0001f);
  }
}
