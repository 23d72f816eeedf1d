#pragma once
// A mine dropped by the bat lord's crossing: it falls, settles, arms, and explodes when the hero
// touches it or when its fuse runs out after `timeBomb` seconds.

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Game {
class SimpleFramer;
}

namespace Game::StageD {

class Mine : public Engine::Component {
  ENGINE_COMPONENT(Mine)

  /// The fall, the settling, then armed.
  void Start() override;
  /// While armed: explodes on touching the hero, or once the fuse is out.
  void Update() override;
  /// The blast: hurts the hero it reaches and goes half a second later.
  void Bomb();

  Engine::Handle<Engine::Transform> drop;  ///< the falling part
  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::Handle<Game::SimpleFramer> smoke, explosion, minePlay;
  Engine::Handle<Engine::Collider2D> box;
  bool isActive = false;  ///< armed
  float timeBomb = 5;     ///< fuse seconds
  float deadline = 0;
  Engine::AudioClipPtr audioBoom;

 private:
  Engine::Routine Arm();
};

}  // namespace Game::StageD
