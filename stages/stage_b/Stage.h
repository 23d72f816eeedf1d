#pragma once
// The stage-B stage object: the cave's chains hang in front of the environment camera, and
// thrown nails are kept on the floor.

#include "battle/Stage.h"

namespace Game::StageB {

class Stage : public Game::Stage {
  ENGINE_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  /// The core start; the cave chains move under the environment camera and show.
  void Start() override;
  /// The core's point, then kept `edge` inside the floor rectangle: left, top, right, bottom.
  Engine::Vec2 KeepInside(Engine::Vec2 point, float edge) override;

  Engine::Handle<Engine::GameObject> caveChains;
};

}  // namespace Game::StageB
