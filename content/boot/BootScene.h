#pragma once
// The boot scene: the session state, the login and the boot page with its "Connecting" text.

namespace Content {

/// Where the boot scene is registered.
inline constexpr const char* kBootScenePath = "All Game/Scene/Boot";

/// Builds the boot scene's objects in the active scene. Before the session state wakes it
/// installs the session log's set-up and points the state's server calls at the game server.
void BuildBootScene();

/// Registers BuildBootScene at kBootScenePath.
void RegisterBootScene();

}  // namespace Content
