#pragma once
// The easing curves of the Easy toolkit, by name. Linear first, then groups of four (In, Out,
// InOut, OutIn) in a fixed order; the numbers are part of the toolkit's interface.

namespace Easy {

enum class EaseType {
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

/// How many easing curves there are (the last value + 1).
inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::EaseOutInBounce) + 1;

}  // namespace Easy
