#pragma once
// The menu scene: the main menu with its music, souls, run start, expert run and free souls (and,
// with the settings' debug menu on, the test entries), the connectivity watcher with the offline
// text and the covers over the upgrade and shop buttons, the login it runs again, and the message
// pop-up. The upgrade and shop buttons do nothing yet.

namespace Content {

/// Where the menu scene is registered.
inline constexpr const char* kMenuScenePath = "All Game/Scene/Menu";

/// Builds the menu scene's objects in the active scene.
void BuildMenuScene();

/// Registers BuildMenuScene at kMenuScenePath.
void RegisterMenuScene();

}  // namespace Content
