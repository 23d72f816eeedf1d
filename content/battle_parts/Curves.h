#pragma once
// Animation curves for the content builders, given as the (time, value) points they pass.

#include <utility>
#include <vector>

#include "engine/core/Curve.h"

namespace Content::BattleParts {

/// How a curve goes from one point to the next: easing out of each and into the next, or at
/// the straight line's pace between them (easing only into the first and out of the last).
enum class Between { Eased, Straight };

/// A curve through (time, value) points.
Engine::AnimationCurve Through(const std::vector<std::pair<float, float>>& points, Between between = Between::Eased);

}  // namespace Content::BattleParts
