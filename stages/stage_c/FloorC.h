#pragma once
// The collapsing floor of the third stage: its pieces fall one at a time, each leaving a smaller
// floor with its own walls and ground. `next`, the number of fallen pieces, is the floor level.

#include <vector>

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
}

namespace Game {
class StageFloor;
}

namespace Game::StageC {

class FloorFall;

class FloorC : public Engine::Component {
  ENGINE_COMPONENT(FloorC)

  /// Drops the next piece: the walls and ground of the new level take over, the floor's box and
  /// corners shrink to the piece's size, and a hero on the piece is hit (the result). False with
  /// nothing changed when no piece is left.
  bool Fall();
  /// The smoke of the piece that falls next.
  void PlaySmoke();

  Engine::Handle<StageFloor> floor;
  std::vector<Engine::Handle<FloorFall>> falls;
  int next = 0;
  Engine::Handle<Engine::GameObject> wall, ground;
  Engine::Handle<Engine::Collider2D> box1, box2, box3;  ///< box3: where thrown balls roll
  Engine::Handle<FloorFall> falling;
};

}  // namespace Game::StageC
