#pragma once
// A leaping claw at a nearby hero: the boss hops close, leaps onto the hero's spot, and the claw
// frame of the body animation tests the hit.

#include "stages/stage_a/BossAction.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageA {

class ClawAttack : public BossAction {
  ENGINE_COMPONENT(ClawAttack)

  /// Half as long in expert mode (timeMultiple 0.5).
  void Act() override;
  /// Ready, and the hero nearer than maxDistance.
  bool Check() override;
  /// The claw frame (animation event OnClawHit): hurts the hero inside attackArea.
  void ClawHit();
  /// The claw's end frame (animation event OnClawEnd): nothing.
  void ClawEnd() {}

  Engine::Handle<Engine::Collider2D> attackArea;  ///< enabled only while the hit is tested
  float maxDistance = 8;   ///< the action is offered only while the hero is nearer
  float rushDistance = 3;  ///< a claw is struck only when the hero is nearer
  float highJump = 0.8f;   ///< height of the claw leap

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageA
