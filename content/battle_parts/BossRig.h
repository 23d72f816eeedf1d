#pragma once
// The frame of a boss template's body: the mover that carries its height and mirror, and inside
// it the scaler that carries the chain lock's shake.

#include <optional>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class Shake;
namespace Game {
class Role;
}

namespace Content::BattleParts {

/// How hard and how often the scaler shakes while the chain lock holds the boss.
struct ChainShake {
  float power = 0.08f;
  float every = 0.05f;
};

struct BossRig {
  Engine::Transform* mover = nullptr;
  Engine::Transform* scaler = nullptr;
  Shake* shake = nullptr;  ///< off until the chain lock
};

/// "Mover" (or the boss's own name for it, `moverName`) under `root` and "Scaler" under it with its
/// shake (none for a boss the chain lock does not shake), made the role's mover and scaler.
BossRig BuildBossRig(Engine::GameObject* root, Game::Role* role, std::optional<ChainShake> shake = ChainShake{},
                     const char* moverName = "Mover");

}  // namespace Content::BattleParts
