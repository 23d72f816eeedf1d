#pragma once
// The frame of a boss template's body: the mover that carries its height and mirror, and inside
// it the scaler that carries the chain lock's shake.

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class Shake;
namespace Game {
class Role;
}

namespace Content::BattleParts {

struct BossRig {
  Engine::Transform* mover = nullptr;
  Engine::Transform* scaler = nullptr;
  Shake* shake = nullptr;  ///< off until the chain lock
};

/// "Mover" under `root` and "Scaler" under it with its shake, made the role's mover and scaler.
BossRig BuildBossRig(Engine::GameObject* root, Game::Role* role);

}  // namespace Content::BattleParts
