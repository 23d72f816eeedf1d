#pragma once
// A boss body's controller as a table: one row per state, with its clip's length and loop, the
// boss's own pose data for the clip, the clip's events, the ways into the state and the
// transitions out of it. Each boss keeps its own pose data type and the function that makes a
// clip of it; one loop builds every body the same way.
//
//   AnimationClipPtr Clip(const PoseRow<Wings>& row);  // the boss's own clip of its pose data
//   const std::vector<PoseRow<Wings>> rows{
//       {"Idle", 0.8f, true, {5, 25}},
//       {"Turn", 0.2f, false, {40, 60}, {{0, "OnBodyTurn"}}, {AnyOrSelf(0, {If("Turn")})}, {AtEnd("Idle")}},
//   };
//   AddPoseRows(*controller, rows, Clip);

#include <string>
#include <utility>
#include <vector>

#include "content/battle_parts/Conditions.h"
#include "engine/render/Animator.h"

namespace Content::BattleParts {

/// A way into a row's state: from any state (`from` null) or from the state `from`, once all of
/// `when` hold. The ways from any state are tried first, lower `rank` first and in row order within
/// a rank (their order is priority); then the current state's own exits, in their order; then the
/// ways the rows give from it, in rank and row order.
struct PoseEntry {
  int rank = 0;
  std::vector<Engine::AnimatorCondition> when;
  const char* from = nullptr;
  bool again = false;  ///< a way from any state that may restart the state itself
};

/// From any state, at `rank`.
PoseEntry Any(int rank, std::vector<Engine::AnimatorCondition> when);
/// From any state, at `rank`, the state itself too (it starts over).
PoseEntry AnyOrSelf(int rank, std::vector<Engine::AnimatorCondition> when);
/// From the state `from`, at `rank` among the ways out of it.
PoseEntry From(const char* from, int rank, std::vector<Engine::AnimatorCondition> when);

/// One state of a body: its name, its clip's length and loop, the boss's pose data for the clip,
/// the clip's events (seconds, operation), the ways into it and the transitions out of it.
template <class Pose>
struct PoseRow {
  std::string name;
  float length = 1;
  bool loop = false;
  Pose pose{};
  std::vector<std::pair<float, const char*>> events = {};
  std::vector<PoseEntry> enter = {};
  std::vector<Engine::AnimatorStateTransition> exits = {};
};

namespace detail {
struct PoseWay {
  const std::string* destination;
  const PoseEntry* entry;
};
/// Adds `ways`, given in row order, in rank order (row order kept within a rank).
void AddPoseWays(Engine::AnimatorController& controller, std::vector<PoseWay> ways);
}  // namespace detail

/// Adds a state for every row in row order, its clip made by `clip(row)` with the row's events;
/// then every row's exits, then the ways in.
template <class Pose, class MakeClip>
void AddPoseRows(Engine::AnimatorController& controller, const std::vector<PoseRow<Pose>>& rows, MakeClip clip) {
  std::vector<detail::PoseWay> ways;
  for (const PoseRow<Pose>& row : rows) {
    Engine::AnimationClipPtr made = clip(row);
    for (const auto& [time, event] : row.events) made->AddEvent(time, event);
    controller.AddState(row.name, std::move(made));
    for (const PoseEntry& entry : row.enter) ways.push_back({&row.name, &entry});
  }
  for (const PoseRow<Pose>& row : rows)
    for (const Engine::AnimatorStateTransition& exit : row.exits) controller.AddTransition(row.name, exit);
  detail::AddPoseWays(controller, std::move(ways));
}

}  // namespace Content::BattleParts
