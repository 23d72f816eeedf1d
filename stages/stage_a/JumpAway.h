#pragma once
// The boss hops away from the hero: along a fixed inward vector when both share a quadrant of
// the arena, into the quadrant diagonally opposite the hero when they are neighbours.

#include "stages/stage_a/BossAction.h"

namespace Game::StageA {

class JumpAway : public BossAction {
  ENGINE_COMPONENT(JumpAway)

  /// Turn, hop to WhereToJump(), rest attackFreeze, end.
  void Act() override;
  /// Where the next repositioning jump lands: the boss's position plus a jump vector times the
  /// boss's jumpMax (diagonal vectors are not normalised).
  Engine::Vec2 WhereToJump() const;
  /// The jump vector for a boss at `boss` and a hero at `hero` (a random turn of up to 45 degrees
  /// when they stand in neighbouring quadrants).
  static Engine::Vec2 JumpVector(Engine::Vec2 boss, Engine::Vec2 hero);

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageA
