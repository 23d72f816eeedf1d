/*
 * Computes the easing curves and picks one by its number. Most curves first scale t to 0..1, or to
 * 0..2 for the in-and-out forms, shape that value, then multiply by c and add b. The Out forms
 * shift t to -1..0 to run the In shape backwards, and the OutIn forms share one helper that joins
 * two half-size curves. Ease is the entry point by type and calls through a table. The functions
 * keep no state, and d must not be zero because they divide by it.
 */
#include "foundation/easy/TweenEquation.h"

#include <cmath>

namespace Easy {

namespace {

// Single-precision maths widened back to double, as the curves have always been computed.
double Sin(double x) { return std::sin(static_cast<float>(x)); }
double Cos(double x) { return std::cos(static_cast<float>(x)); }
double Pow(double x, double y) { return std::pow(static_cast<float>(x), static_cast<float>(y)); }
double Sqrt(double x) { return std::sqrt(static_cast<float>(x)); }

constexpr double kBack = 1.70158;
// This is kBack times 1.525. The in-and-out curve is drawn at half size, and the larger factor
// keeps its overshoot at about a tenth of c, the same as the plain Back curves.
constexpr double kBackInOut = 2.5949095;

using Curve = double (*)(double, double, double, double);

// Out over the first half to b + c/2, then In over the second.
double OutIn(Curve out, Curve in, double t, double b, double c, double d) {
  // Each half runs a whole curve, so t is doubled and c halved while d stays. With b 0, c 10 and d
  // 2, t 0.5 becomes out(1, 0, 5, 2) and t 1.5 becomes in(1, 5, 5, 2).
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

using T = TweenEquation;

double T::Linear(double t, double b, double c, double d) { return c * t / d + b; }

double T::EaseInSine(double t, double b, double c, double d) { return -c * Cos(t / d * HalfPI) + c + b; }
double T::EaseOutSine(double t, double b, double c, double d) { return c * Sin(t / d * HalfPI) + b; }
double T::EaseInOutSine(double t, double b, double c, double d) { return -c / 2 * (Cos(PI * t / d) - 1) + b; }
double T::EaseOutInSine(double t, double b, double c, double d) { return OutIn(EaseOutSine, EaseInSine, t, b, c, d); }

double T::EaseInCubic(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double T::EaseOutCubic(double t, double b, double c, double d) {
  // Now t runs from -1 to 0, and so does its cube; adding 1 lifts that to 0..1. Halfway, -0.5
  // cubed is -0.125, which gives 0.875 of c.
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double T::EaseInOutCubic(double t, double b, double c, double d) {
  // Now t runs from 0 to 2. The halves meet at t 1: the second has -1 after the shift, and -1 + 2
  // gives c / 2, just as the first does.
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
double T::EaseOutInCubic(double t, double b, double c, double d) { return OutIn(EaseOutCubic, EaseInCubic, t, b, c, d); }

double T::EaseInQuint(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
double T::EaseOutQuint(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
double T::EaseInOutQuint(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
double T::EaseOutInQuint(double t, double b, double c, double d) { return OutIn(EaseOutQuint, EaseInQuint, t, b, c, d); }

double T::EaseInCirc(double t, double b, double c, double d) {
  t /= d;
  // A quarter circle: at 0.6 of d the root is 0.8, which gives 0.2 of c. Beyond d the root's
  // argument is negative and the result is NaN.
  return -c * (Sqrt(1 - t * t) - 1) + b;
}
double T::EaseOutCirc(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * Sqrt(1 - t * t) + b;
}
double T::EaseInOutCirc(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (Sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (Sqrt(1 - t * t) + 1) + b;
}
double T::EaseOutInCirc(double t, double b, double c, double d) { return OutIn(EaseOutCirc, EaseInCirc, t, b, c, d); }

double T::EaseInBack(double t, double b, double c, double d) {
  t /= d;
  // The bracket is negative for small t, so the curve first dips below b: halfway it is 0.25 *
  // (1.35079 - 1.70158), about -0.088 of c.
  return c * t * t * ((kBack + 1) * t - kBack) + b;
}
double T::EaseOutBack(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * ((kBack + 1) * t + kBack) + 1) + b;
}
double T::EaseInOutBack(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((kBackInOut + 1) * t - kBackInOut)) + b;
  t -= 2;
  return c / 2 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2) + b;
}
double T::EaseOutInBack(double t, double b, double c, double d) { return OutIn(EaseOutBack, EaseInBack, t, b, c, d); }

double T::EaseInQuad(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double T::EaseOutQuad(double t, double b, double c, double d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
double T::EaseInOutQuad(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  // The shift is 1 here, not 2, because the formula below is the Out form on 0..1: it gives c / 2
  // at 0 and c at 1.
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
double T::EaseOutInQuad(double t, double b, double c, double d) { return OutIn(EaseOutQuad, EaseInQuad, t, b, c, d); }

double T::EaseInQuart(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t + b;
}
double T::EaseOutQuart(double t, double b, double c, double d) {
  t = t / d - 1;
  // An even power loses the sign of t, so the curve is negated, unlike the cubic: halfway, 0.0625
  // - 1 gives 0.9375 of c.
  return -c * (t * t * t * t - 1) + b;
}
double T::EaseInOutQuart(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
double T::EaseOutInQuart(double t, double b, double c, double d) { return OutIn(EaseOutQuart, EaseInQuart, t, b, c, d); }

double T::EaseInExpo(double t, double b, double c, double d) {
  // The power never reaches 0; at the start it would still be 1/1024 of c, so t 0 answers b
  // exactly.
  return t == 0 ? b : c * Pow(2, 10 * (t / d - 1)) + b;
}
double T::EaseOutExpo(double t, double b, double c, double d) {
  // The mirror case: without the test the curve would end 1/1024 of c short of b + c.
  return t == d ? b + c : c * (-Pow(2, -10 * t / d) + 1) + b;
}
double T::EaseInOutExpo(double t, double b, double c, double d) {
  // Both tests compare the raw t and so must come before it is divided.
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * Pow(2, 10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (-Pow(2, -10 * t) + 2) + b;
}
double T::EaseOutInExpo(double t, double b, double c, double d) { return OutIn(EaseOutExpo, EaseInExpo, t, b, c, d); }

// Elastic: amplitude c, a period of 0.3 d (0.45 d in and out) and a phase of a quarter period.
double T::EaseInElastic(double t, double b, double c, double d) {
  t /= d;
  // Gives the exact end value, free of sine rounding. The start has no such test and lies about c
  // / 2048 away from b.
  if (t == 1) return b + c;
  double p = d * 0.3, s = p / 4;
  // From -1 to 0 the power grows from 1/1024 to 1, so the swings widen towards the end.
  // Multiplying by d again puts t in the same unit as p and s.
  t -= 1;
  return -(c * Pow(2, 10 * t) * Sin((t * d - s) * (2 * PI) / p)) + b;
}
double T::EaseOutElastic(double t, double b, double c, double d) {
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3, s = p / 4;
  return c * Pow(2, -10 * t) * Sin((t * d - s) * (2 * PI) / p) + c + b;
}
double T::EaseInOutElastic(double t, double b, double c, double d) {
  t /= d / 2;
  // The end is 2 here because t was divided by half of d.
  if (t == 2) return b + c;
  double p = d * (0.3 * 1.5), s = p / 4;
  t -= 1;
  // Swings grow before the middle and fade after it. At the middle the sine is -1, so the second
  // form gives c / 2 + b.
  if (t < 0) return -0.5 * (c * Pow(2, 10 * t) * Sin((t * d - s) * (2 * PI) / p)) + b;
  return c * Pow(2, -10 * t) * Sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b;
}
double T::EaseOutInElastic(double t, double b, double c, double d) {
  return OutIn(EaseOutElastic, EaseInElastic, t, b, c, d);
}

double T::EaseOutBounce(double t, double b, double c, double d) {
  t /= d;
  // Four parabolas that meet at c: 7.5625 is 2.75 squared, so this one reaches 1 at t 1 / 2.75.
  // The next is centred on 1.5 / 2.75, and at its edges 0.25 + 0.75 gives 1 again.
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + 0.75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + 0.9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + 0.984375) + b;
}
// The Out bounce mirrored in both time and value; b is passed as 0 and added once at the end.
double T::EaseInBounce(double t, double b, double c, double d) { return c - EaseOutBounce(d - t, 0, c, d) + b; }
double T::EaseInOutBounce(double t, double b, double c, double d) {
  if (t < d / 2) return EaseInBounce(t * 2, 0, c, d) * 0.5 + b;
  return EaseOutBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}
double T::EaseOutInBounce(double t, double b, double c, double d) {
  return OutIn(EaseOutBounce, EaseInBounce, t, b, c, d);
}

double T::Ease(EaseType type, double t, double b, double c, double d) {
  // Indexed by the curve's number: the table and the enumeration share one order.
  static constexpr Curve kCurves[kEaseTypeCount] = {
      Linear,
      EaseInSine, EaseOutSine, EaseInOutSine, EaseOutInSine,
      EaseInCubic, EaseOutCubic, EaseInOutCubic, EaseOutInCubic,
      EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseOutInQuint,
      EaseInCirc, EaseOutCirc, EaseInOutCirc, EaseOutInCirc,
      EaseInBack, EaseOutBack, EaseInOutBack, EaseOutInBack,
      EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutInQuad,
      EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseOutInQuart,
      EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseOutInExpo,
      EaseInElastic, EaseOutElastic, EaseInOutElastic, EaseOutInElastic,
      EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseOutInBounce,
  };
  int i = static_cast<int>(type);
  // A number cast to the enumeration can lie outside the table, so it is checked before indexing.
  if (i < 0 || i >= kEaseTypeCount) return 0;
  return kCurves[i](t, b, c, d);
}

}  // namespace Easy
