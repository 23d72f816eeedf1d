#pragma once
// A bat's beam: a faint aim line for `delay` seconds, then the beam burns for `duration`,
// swelling and glowing, and goes. It hurts the hero it crosses at most once.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace Engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageD {

class Beam : public Engine::Component {
  ENGINE_COMPONENT(Beam)

  /// The beam's own material on the ray and its head; the beam routine starts.
  void Start() override;
  /// The hit test while the beam body shows and a hit is left.
  void Update() override;

  Engine::Handle<Engine::LineRenderer> line;  ///< the warning
  Engine::Handle<Engine::SpriteRenderer> ray;
  Engine::Handle<Engine::SpriteRenderer> rayHead;
  Engine::Handle<Engine::Transform> beam;  ///< holds the beam body
  Engine::MaterialPtr material;
  float delay = 0.5f;     ///< warning seconds
  float duration = 1;     ///< burning seconds
  Engine::AnimationCurve curve{{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}};
  int available = 1;      ///< hits left
  Engine::Vec2 direction;
  Engine::Handle<Engine::SpriteRenderer> roar;  ///< the muzzle flash
  std::vector<Engine::SpritePtr> framesRoar;
  Engine::AudioClipPtr audioBeam;

 private:
  Engine::Routine BBB();
  Engine::Routine Roar();
};

}  // namespace Game::StageD
