#pragma once
// The menu scene: the main menu with its music and souls, the title entrance (cave lights, hero,
// logo, sliding title buttons, souls panels, the screen-wide skip), the upgrade, settings and
// tutorial pop-ups over the blurred backdrop, the older upgrade pages (hidden), the connectivity
// watcher with the offline text and the covers over the upgrade and shop buttons, the login it
// runs again, the message pop-up and, with the settings' debug menu on, the test entries.

namespace Content {

/// Where the menu scene is registered.
inline constexpr const char* kMenuScenePath = "All Game/Scene/Menu";

/// Builds the menu scene's objects in the active scene.
void BuildMenuScene();

/// Registers BuildMenuScene at kMenuScenePath.
void RegisterMenuScene();

}  // namespace Content
