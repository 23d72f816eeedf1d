#pragma once
// The boot scene: the session state, the login and the boot page with its "Connecting" text.

namespace Content {

/// Where the boot scene is registered.
inline constexpr const char* kBootScenePath = "All Game/Scene/Boot";

/// Sets up the session's log file "Log.txt" in the data folder and clears away what interrupted
/// writes of the game's files left, once per process (later calls do nothing). Everything logged before it is missing from the file, so the executable calls it as
/// soon as the data folder is known, and the boot scene before it builds anything.
void OpenSessionLog();

/// Builds the boot scene's objects in the active scene: first the session log and the session
/// state (pointed at the game server), then the rest.
void BuildBootScene();

/// Registers BuildBootScene at kBootScenePath.
void RegisterBootScene();

}  // namespace Content
