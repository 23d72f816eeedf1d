#pragma once
// One piece of the collapsing floor: it hits a hero standing on it as it goes, then drops away
// faster and faster while it fades, and is gone after `life` seconds.

#include <vector>

#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageC {

class FloorFall : public Engine::Component {
  ENGINE_COMPONENT(FloorFall)

  void Update() override;
  /// Plays the piece's smoke.
  void PlaySmoke();
  /// Tests each area of `box` against the hero; the first that lands stops the world at 0.2 for
  /// 0.1 s and plays the hero's hurt once more. True when one landed.
  bool HitHero();

  Engine::Handle<Engine::SpriteRenderer> floor;
  bool falling = false;
  float acceleration = 1;
  float velocity = 0;  ///< units per frame
  float life = 1;
  Engine::Vec2 size;   ///< the floor that remains once this piece has fallen
  Engine::Handle<Engine::GameObject> wall, ground;
  std::vector<Engine::Handle<Engine::Collider2D>> box;
  std::vector<Engine::Handle<Engine::ParticleSystem>> effects;
};

}  // namespace Game::StageC
