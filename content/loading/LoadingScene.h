#pragma once
// The loading scene: the stage card with its doors, cleared marks and "Loading" line, the skill
// chooser, the between-stage shop, the black cover, and the Loading that runs them and then loads
// the battle scene of the next stage.

namespace Content {

/// Where the loading scene is registered.
inline constexpr const char* kLoadingScenePath = "All Game/Scene/Loading";

/// Builds the loading scene's objects in the active scene; its target is the battle scene of
/// GameData's next stage.
void BuildLoadingScene();

/// Registers BuildLoadingScene at kLoadingScenePath.
void RegisterLoadingScene();

}  // namespace Content
