/*
 * Fills in the engine's transition and condition structs, so that a controller can be written as a
 * list of readable rules.
 */
#include "content/battle_parts/Conditions.h"

namespace Content::BattleParts {

using Engine::AnimatorCondition;
using Engine::AnimatorConditionMode;

Engine::AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions) {
  Engine::AnimatorStateTransition t;
  t.destination = std::move(destination);
  t.conditions = std::move(conditions);
  return t;
}

Engine::AnimatorStateTransition AtEnd(std::string destination) {
  Engine::AnimatorStateTransition t;
  t.destination = std::move(destination);
  // Exit time counts in clip lengths, not seconds: 1 is one full play, which for a 0.2 s clip
  // means after 0.2 s. No condition is added, so time alone decides.
  t.hasExitTime = true;
  t.exitTime = 1;
  return t;
}

AnimatorCondition If(const char* p) { return {AnimatorConditionMode::If, p, 0}; }
AnimatorCondition IfNot(const char* p) { return {AnimatorConditionMode::IfNot, p, 0}; }
// Thresholds are stored as floats, which hold whole numbers exactly up to 16777216, so comparing
// for equality works for small state numbers.
AnimatorCondition Is(const char* p, int v) { return {AnimatorConditionMode::Equals, p, static_cast<float>(v)}; }
AnimatorCondition Not(const char* p, int v) { return {AnimatorConditionMode::NotEqual, p, static_cast<float>(v)}; }
AnimatorCondition Below(const char* p, int v) { return {AnimatorConditionMode::Less, p, static_cast<float>(v)}; }
AnimatorCondition Above(const char* p, int v) { return {AnimatorConditionMode::Greater, p, static_cast<float>(v)}; }

}  // namespace Content::BattleParts
