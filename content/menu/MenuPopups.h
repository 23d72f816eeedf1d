#pragma once
// The menu scene's pop-ups: the upgrade pop-up with its two tabs, the settings pop-up with the
// statistics, the switches and the staff panel, and the paged tutorial. All start hidden.

namespace Engine {
class Transform;
}

namespace Game {
class MainMenu;
}

namespace Content {

/// Builds the pop-ups under `canvas` and hands them to `menu` (popSkill, popSetting, popTutorial).
void BuildMenuPopups(Engine::Transform* canvas, Game::MainMenu* menu);

}  // namespace Content
