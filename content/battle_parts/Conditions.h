#pragma once
// Short forms of animator transitions and conditions for the content builders.

#include <string>
#include <vector>

#include "engine/render/Animator.h"

namespace Content::BattleParts {

/// A transition to `destination` taken when all `conditions` hold.
Engine::AnimatorStateTransition To(std::string destination, std::vector<Engine::AnimatorCondition> conditions);
/// A transition to `destination` taken once the current state's clip has played to its end.
Engine::AnimatorStateTransition AtEnd(std::string destination);

/// A bool (or trigger) parameter is set / not set.
Engine::AnimatorCondition If(const char* parameter);
Engine::AnimatorCondition IfNot(const char* parameter);
/// An int parameter equals / differs from / is below / is above `value`.
Engine::AnimatorCondition Is(const char* parameter, int value);
Engine::AnimatorCondition Not(const char* parameter, int value);
Engine::AnimatorCondition Below(const char* parameter, int value);
Engine::AnimatorCondition Above(const char* parameter, int value);

}  // namespace Content::BattleParts
