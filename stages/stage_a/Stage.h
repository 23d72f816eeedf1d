#pragma once
// The stage-A stage object: stops the flying clouds and flames on a defeat and starts them again
// on a revive.

#include "battle/Stage.h"

class FlyCloud;
namespace Engine {
class ParticleSystem;
}

namespace Game::StageA {

class Stage : public Game::Stage {
  ENGINE_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  void Lose() override;
  void Revive() override;

  Engine::Handle<::FlyCloud> flyCloud;
  Engine::Handle<Engine::ParticleSystem> flyFlame;
};

}  // namespace Game::StageA
