#include <gtest/gtest.h>

#include <cmath>

#include "foundation/easy/ActionTime.h"
#include "foundation/easy/TweenEquation.h"

using Easy::EaseType;

namespace {

struct Case {
  EaseType type;
  double at0, atHalf, at1;
};

// Worked out by hand from each curve's definition (0 to 1 over a duration of 1).
const double kSqrt075 = std::sqrt(0.75);
const double kBackHalf = 0.25 * (2.70158 * 0.5 - 1.70158);  // c t^2 ((s+1) t - s) at t = 1/2
const Case kCases[] = {
    {EaseType::Linear, 0, 0.5, 1},
    {EaseType::EaseInSine, 0, 1 - std::cos(M_PI / 4), 1},
    {EaseType::EaseOutSine, 0, std::sin(M_PI / 4), 1},
    {EaseType::EaseInOutSine, 0, 0.5, 1},
    {EaseType::EaseOutInSine, 0, 0.5, 1},
    {EaseType::EaseInCubic, 0, 0.125, 1},
    {EaseType::EaseOutCubic, 0, 0.875, 1},
    {EaseType::EaseInOutCubic, 0, 0.5, 1},
    {EaseType::EaseOutInCubic, 0, 0.5, 1},
    {EaseType::EaseInQuint, 0, 1.0 / 32, 1},
    {EaseType::EaseOutQuint, 0, 31.0 / 32, 1},
    {EaseType::EaseInOutQuint, 0, 0.5, 1},
    {EaseType::EaseOutInQuint, 0, 0.5, 1},
    {EaseType::EaseInCirc, 0, 1 - kSqrt075, 1},
    {EaseType::EaseOutCirc, 0, kSqrt075, 1},
    {EaseType::EaseInOutCirc, 0, 0.5, 1},
    {EaseType::EaseOutInCirc, 0, 0.5, 1},
    {EaseType::EaseInBack, 0, kBackHalf, 1},
    {EaseType::EaseOutBack, 0, 1 - kBackHalf, 1},
    {EaseType::EaseInOutBack, 0, 0.5, 1},
    {EaseType::EaseOutInBack, 0, 0.5, 1},
    {EaseType::EaseInQuad, 0, 0.25, 1},
    {EaseType::EaseOutQuad, 0, 0.75, 1},
    {EaseType::EaseInOutQuad, 0, 0.5, 1},
    {EaseType::EaseOutInQuad, 0, 0.5, 1},
    {EaseType::EaseInQuart, 0, 1.0 / 16, 1},
    {EaseType::EaseOutQuart, 0, 15.0 / 16, 1},
    {EaseType::EaseInOutQuart, 0, 0.5, 1},
    {EaseType::EaseOutInQuart, 0, 0.5, 1},
    {EaseType::EaseInExpo, 0, 1.0 / 32, 1},
    {EaseType::EaseOutExpo, 0, 31.0 / 32, 1},
    {EaseType::EaseInOutExpo, 0, 0.5, 1},
    {EaseType::EaseOutInExpo, 0, 0.5, 1},
    // Elastic: 2^(10(t-1)) sin(...) with the phase a quarter period; In has no special case at 0,
    // so it starts a hair below 0 (-2^-10 x sin(30 degrees)), and in-out a hair above it.
    {EaseType::EaseInElastic, -std::ldexp(0.5, -10), -1.0 / 64, 1},
    {EaseType::EaseOutElastic, 0, 1 + 1.0 / 64, 1},
    {EaseType::EaseInOutElastic, 0.5 * std::ldexp(1.0, -10) * std::sin(M_PI / 18), 0.5, 1},
    {EaseType::EaseOutInElastic, 0, 0.5 - std::ldexp(0.5, -11), 1},
    {EaseType::EaseInBounce, 0, 1 - 0.765625, 1},
    {EaseType::EaseOutBounce, 0, 0.765625, 1},  // 7.5625 (1/2 - 1.5/2.75)^2 + 0.75
    {EaseType::EaseInOutBounce, 0, 0.5, 1},
    {EaseType::EaseOutInBounce, 0, 0.5, 1},
};

}  // namespace

TEST(Easings, EveryCurveAtStartMiddleAndEnd) {
  ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(Easy::kEaseTypeCount));
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Single-precision trigonometry inside: a few parts in ten million.
    EXPECT_NEAR(Easy::TweenEquation::Ease(c.type, 0, 0, 1, 1), c.at0, 2e-7);
    EXPECT_NEAR(Easy::TweenEquation::Ease(c.type, 0.5, 0, 1, 1), c.atHalf, 2e-7);
    EXPECT_NEAR(Easy::TweenEquation::Ease(c.type, 1, 0, 1, 1), c.at1, 2e-7);
  }
}

TEST(Easings, CurvesScaleWithStartChangeAndDuration) {
  // Half of 4 s from 10 by +20 along InQuad: 10 + 20/4.
  EXPECT_NEAR(Easy::TweenEquation::EaseInQuad(2, 10, 20, 4), 15, 1e-9);
  EXPECT_NEAR(Easy::TweenEquation::EaseOutInCubic(1, 10, 20, 4), 10 + 10 * 0.875, 1e-9);
  EXPECT_EQ(Easy::TweenEquation::Ease(static_cast<EaseType>(41), 0.5, 0, 1, 1), 0);
}

TEST(Easings, PassEaseGivesTheClockShare) {
  Easy::EaseTime clock;
  struct { EaseType type; float t; float expected; } cases[] = {
      {EaseType::EaseInQuad, 0.5f, 0.25f},
      {EaseType::EaseOutQuad, 0.5f, 0.75f},
      {EaseType::EaseInOutQuad, 0.5f, 0.5f},
      {EaseType::EaseInOutSine, 0.25f, static_cast<float>((1 - std::cos(M_PI / 4)) / 2)},
      {EaseType::Linear, 1.5f, 1.5f},  // not clamped: past the end goes past 1
  };
  for (auto& c : cases) {
    clock.type = c.type;
    EXPECT_NEAR(clock.PassEase(c.t, 1), c.expected, 1e-6) << static_cast<int>(c.type);
  }
  EXPECT_EQ(clock.PassEase(0.3f, 0), 1);  // a clock of no length is at its end
}

TEST(Easings, EaseTimeStepsRealAndEasedSeconds) {
  Easy::EaseTime clock;
  clock.type = EaseType::EaseInQuad;
  clock.Duration(2);
  EXPECT_FALSE(clock.Act(1));
  EXPECT_FLOAT_EQ(clock.percent, 0.25f);
  EXPECT_FLOAT_EQ(clock.elapsed, 0.5f);
  EXPECT_FLOAT_EQ(clock.tmFake, 0.5f);
  EXPECT_TRUE(clock.Act(1));
  EXPECT_FLOAT_EQ(clock.elapsed, 2);
  EXPECT_FLOAT_EQ(clock.tmFake, 1.5f);
  clock.Reset();
  EXPECT_FALSE(clock.isFinish);
  EXPECT_EQ(clock.tmReal, 0);
}

TEST(Easings, ActionTimeClampsAndAZeroClockIsDone) {
  Easy::ActionTime clock;
  clock.Duration(1);
  EXPECT_FALSE(clock.Act(0.4f));
  EXPECT_TRUE(clock.Act(5));
  EXPECT_EQ(clock.elapsed, 1);
  clock.Percentage(1.7f);
  EXPECT_EQ(clock.percent, 1);
  Easy::ActionTime zero;
  EXPECT_TRUE(zero.Act(0));  // no 0/0: it is at its end at once
  EXPECT_EQ(zero.percent, 1);
}
