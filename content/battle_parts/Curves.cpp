/*
 * Turns points into keyframes by choosing the slopes on both sides of each; points must come in
 * order of time.
 */
#include "content/battle_parts/Curves.h"

#include <cstddef>

namespace Content::BattleParts {

Engine::AnimationCurve Through(const std::vector<std::pair<float, float>>& points, Between between) {
  std::vector<Engine::Keyframe> keys;
  auto slope = [&](std::size_t a, std::size_t b) {
    float dt = points[b].first - points[a].first;
    // Two points at the same time get slope 0 instead of a division by zero.
    return dt > 0 ? (points[b].second - points[a].second) / dt : 0.f;
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    float in = 0;
    float out = 0;
    if (between == Between::Straight) {
      // For (0, 0), (2, 4), (3, 4) the middle key enters at 2 and leaves at 0.
      if (i > 0) in = slope(i - 1, i);
      if (i + 1 < points.size()) out = slope(i, i + 1);
    }
    keys.push_back({points[i].first, points[i].second, in, out});
  }
  return Engine::AnimationCurve(keys);
}

}  // namespace Content::BattleParts
