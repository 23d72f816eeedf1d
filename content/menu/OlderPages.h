#pragma once
// The older upgrade pages of the menu scene: the power-up page and the skill selection page,
// placed hidden; only their own buttons reach them.

namespace Engine {
class Transform;
}

namespace Game {
class MainMenu;
}

namespace Content {

/// Builds both pages under `canvas`, hidden, and hands them to `menu`.
void BuildOlderPages(Engine::Transform* canvas, Game::MainMenu* menu);

}  // namespace Content
