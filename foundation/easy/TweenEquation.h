#pragma once
// Robert Penner's easing equations. Each takes the elapsed time t, the start value b, the change
// c and the duration d, and answers the eased value, in double precision; the trigonometric,
// power and root functions are taken in single precision and widened, as the toolkit always has.
// Every OutIn curve is the Out curve to b + c/2 over the first half, then the In curve.

#include "foundation/easy/EaseType.h"

namespace Easy {

class TweenEquation {
 public:
  static constexpr double PI = 3.1415927f;
  static constexpr double HalfPI = 1.5707963705062866;

  /// The curve of `type` at (t, b, c, d); an unknown type gives 0.
  static double Ease(EaseType type, double t, double b, double c, double d);

  static double Linear(double t, double b, double c, double d);

  static double EaseInSine(double t, double b, double c, double d);
  static double EaseOutSine(double t, double b, double c, double d);
  static double EaseInOutSine(double t, double b, double c, double d);
  static double EaseOutInSine(double t, double b, double c, double d);

  static double EaseInCubic(double t, double b, double c, double d);
  static double EaseOutCubic(double t, double b, double c, double d);
  static double EaseInOutCubic(double t, double b, double c, double d);
  static double EaseOutInCubic(double t, double b, double c, double d);

  static double EaseInQuint(double t, double b, double c, double d);
  static double EaseOutQuint(double t, double b, double c, double d);
  static double EaseInOutQuint(double t, double b, double c, double d);
  static double EaseOutInQuint(double t, double b, double c, double d);

  static double EaseInCirc(double t, double b, double c, double d);
  static double EaseOutCirc(double t, double b, double c, double d);
  static double EaseInOutCirc(double t, double b, double c, double d);
  static double EaseOutInCirc(double t, double b, double c, double d);

  static double EaseInBack(double t, double b, double c, double d);
  static double EaseOutBack(double t, double b, double c, double d);
  static double EaseInOutBack(double t, double b, double c, double d);
  static double EaseOutInBack(double t, double b, double c, double d);

  static double EaseInQuad(double t, double b, double c, double d);
  static double EaseOutQuad(double t, double b, double c, double d);
  static double EaseInOutQuad(double t, double b, double c, double d);
  static double EaseOutInQuad(double t, double b, double c, double d);

  static double EaseInQuart(double t, double b, double c, double d);
  static double EaseOutQuart(double t, double b, double c, double d);
  static double EaseInOutQuart(double t, double b, double c, double d);
  static double EaseOutInQuart(double t, double b, double c, double d);

  static double EaseInExpo(double t, double b, double c, double d);
  static double EaseOutExpo(double t, double b, double c, double d);
  static double EaseInOutExpo(double t, double b, double c, double d);
  static double EaseOutInExpo(double t, double b, double c, double d);

  static double EaseInElastic(double t, double b, double c, double d);
  static double EaseOutElastic(double t, double b, double c, double d);
  static double EaseInOutElastic(double t, double b, double c, double d);
  static double EaseOutInElastic(double t, double b, double c, double d);

  static double EaseInBounce(double t, double b, double c, double d);
  static double EaseOutBounce(double t, double b, double c, double d);
  static double EaseInOutBounce(double t, double b, double c, double d);
  static double EaseOutInBounce(double t, double b, double c, double d);
};

}  // namespace Easy
