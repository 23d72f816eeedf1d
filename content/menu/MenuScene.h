#pragma once
// The menu scene, as far as it is built so far: the connectivity watcher with the offline text
// and the covers over the upgrade and shop buttons, the login it runs again, and the message
// pop-up.

namespace Content {

/// Where the menu scene is registered.
inline constexpr const char* kMenuScenePath = "All Game/Scene/Menu";

/// Builds the menu scene's objects in the active scene.
void BuildMenuScene();

/// Registers BuildMenuScene at kMenuScenePath.
void RegisterMenuScene();

}  // namespace Content
