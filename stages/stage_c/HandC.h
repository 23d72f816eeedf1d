#pragma once
// A giant paw dropped by the punch barrage: fades in, falls along `dir` and hits a hero in its
// way, and goes after `life` seconds.

#include "engine/core/Core.h"

class AlphaGroup;
namespace Engine {
class Collider2D;
}

namespace Game::StageC {

class HandC : public Engine::Component {
  ENGINE_COMPONENT(HandC)

  /// Fades in over 0.3 s, turned along `dir` and scaled by `scale`.
  void Start() override;
  void Update() override;

  Engine::Handle<::AlphaGroup> alpha;
  Engine::Handle<Engine::Collider2D> box;
  float life = 0.7f;
  float fly = 10;   ///< units per second
  Engine::Vec2 dir{0, -1};
  float scale = 4;
};

}  // namespace Game::StageC
