/*
 * Builds the ways into pose states and hands them to an animator controller, where the order of
 * adding sets the priority.
 */
#include "content/battle_parts/PoseTable.h"

#include <algorithm>

namespace Content::BattleParts {

PoseEntry Any(int rank, std::vector<Engine::AnimatorCondition> when) { return {rank, std::move(when)}; }

PoseEntry AnyOrSelf(int rank, std::vector<Engine::AnimatorCondition> when) {
  return {rank, std::move(when), nullptr, true};
}

PoseEntry From(const char* from, int rank, std::vector<Engine::AnimatorCondition> when) {
  return {rank, std::move(when), from};
}

namespace detail {

void AddPoseWays(Engine::AnimatorController& controller, std::vector<PoseWay> ways) {
  // Ranks 1, 0, 1 from rows A, B, C are added as B, A, C; an unstable sort could swap A and C.
  std::stable_sort(ways.begin(), ways.end(), [](const PoseWay& a, const PoseWay& b) { return a.entry->rank < b.entry->rank; });
  for (const PoseWay& way : ways) {
    Engine::AnimatorStateTransition t = To(*way.destination, way.entry->when);
    if (way.entry->from) {
      controller.AddTransition(way.entry->from, std::move(t));
    } else {
      // Only ways from any state read `again`.
      t.canTransitionToSelf = way.entry->again;
      controller.AddAnyStateTransition(std::move(t));
    }
  }
}

}  // namespace detail

}  // namespace Content::BattleParts
