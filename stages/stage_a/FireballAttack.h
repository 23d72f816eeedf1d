#pragma once
// The fireball action: the boss jumps into position and makes one of two self-running fireball
// patterns, which end the action 2 s or more after they appear and outlive it.

#include "stages/stage_a/BossAction.h"

namespace Engine {
class ParticleSystem;
}

namespace Game::StageA {

class FireballAttack : public BossAction {
  ENGINE_COMPONENT(FireballAttack)

  /// Pattern B with the chance chanceB, otherwise pattern A.
  void Act() override;
  /// The boss holds the fire: pose "Hold Fire", the breath shown, the holding call.
  void Wow();
  /// The bark that lets the fire go: pose "Bark"; the breath goes out.
  void Bark();
  /// The corner pattern A starts from (see the .cpp for the rule).
  RoleAction::Placement ThinkPlace() const;
  /// ThinkPlace for a boss at `boss` and a hero at `hero`.
  static RoleAction::Placement ThinkPlace(Engine::Vec2 boss, Engine::Vec2 hero);
  /// A copy of `prefab` under the stage's effects at the boss's position, scale 1, with its T;
  /// null without a template.
  template <class T>
  T* RunMode(Engine::GameObject* prefab);

  Engine::Handle<Engine::ParticleSystem> breathe;  ///< the fire breath while the fire is held
  Engine::Handle<Engine::GameObject> modeA;  ///< pattern A: three balls sweeping from a corner
  Engine::Handle<Engine::GameObject> modeB;  ///< pattern B: a spinning, spreading ring
  float chanceB = 0.3f;

 private:
  Engine::Routine RunA();
  Engine::Routine RunB();
  Engine::GameObject* Spawn(Engine::GameObject* prefab);
};

template <class T>
T* FireballAttack::RunMode(Engine::GameObject* prefab) {
  Engine::GameObject* copy = Spawn(prefab);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Game::StageA
