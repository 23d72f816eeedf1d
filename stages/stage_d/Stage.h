#pragma once
// The stage-D stage object: the core stage as it is.

#include "battle/Stage.h"

namespace Engine {
class Collider2D;
}

namespace Game::StageD {

class Stage : public Game::Stage {
  ENGINE_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  Engine::Handle<Engine::Collider2D> ground;
};

}  // namespace Game::StageD
