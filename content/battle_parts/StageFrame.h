#pragma once
// What every stage template holds around its scenery: under its battle world the parents of the
// roles, the effects and the world-space objects and the exit door, and on the stage's object the
// win and lose sequences and the inactive holder of its own templates.

namespace Engine {
class GameObject;
class Transform;
struct Vec2;
}  // namespace Engine

namespace Game {
class Stage;
}

namespace Content::BattleParts {

struct StageFrame {
  Engine::Transform* roles = nullptr;      ///< the walk-in's parent of hero and boss
  Engine::Transform* templates = nullptr;  ///< inactive holder of the stage's own templates
};

/// Builds the frame for `stage` (whose object is the template's root) around its `battle` world:
/// sets the stage's `battle`, `effects` and `worlds`, puts the exit door at `doorAt` and adds the
/// win sequence (disabled until the win) and the lose sequence, each with 1 s of delay.
StageFrame BuildStageFrame(Game::Stage* stage, Engine::GameObject* battle, Engine::Vec2 doorAt);

}  // namespace Content::BattleParts
