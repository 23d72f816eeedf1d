#pragma once
// A slamming paw of the cat's front body: raised, then slammed onto the table, its box testing
// the hero once at the slam. The paw slam, the floor smash and the ball throws use it.

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageC {

class HandA : public Engine::Component {
  ENGINE_COMPONENT(HandA)

  /// The raised paw in place of the resting one; the box off.
  void Show();
  /// The resting paw back; the paw and its box off.
  void Hide();
  /// The slammed paw and the boss's "Swing"; with `checkHit` one hit test of the box (a hit stops
  /// the world for 0.1 s and knocks the hero away from the box).
  void Swing(bool checkHit);
  /// The box on.
  void BoxEnable();

  Engine::Handle<Engine::GameObject> up, down, onTable;
  Engine::Handle<Engine::Transform> hold;
  Engine::Handle<Engine::Collider2D> box;
};

}  // namespace Game::StageC
