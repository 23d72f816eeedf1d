#pragma once
// The title of the menu scene: the cave lights, the hero vignette reading its letter, the logo
// with its glow, the title buttons, the souls panel, the free-souls button and the press that
// skips it all, run by the title entrance.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {
class MainMenu;
}

namespace Content {

/// The covers over the upgrade and shop buttons, shown while offline.
struct TitleCovers {
  Engine::GameObject* upgrade = nullptr;
  Engine::GameObject* shop = nullptr;
};

/// Builds the title under `canvas` for `menu` (its souls number and free-souls button too). Call
/// it first among the canvas's children: the full-screen skip must lie below everything else.
TitleCovers BuildTitle(Engine::Transform* canvas, Game::MainMenu* menu);

}  // namespace Content
