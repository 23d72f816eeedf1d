#pragma once
// Relays the animation events of a boss's sprite: triggers, the hit flash and sound effects.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

class BodyFlash;

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Game {

class BossBody : public Engine::Component {
  ENGINE_COMPONENT(BossBody)

  /// Sets the animator trigger `name`.
  virtual void Trigger(std::string name);
  /// Flashes the body (BodyFlash::Flash).
  void Flash();
  /// Plays a sound effect through the hub.
  void Sfx(std::shared_ptr<Engine::AudioClip> clip);

  /// Makes Trigger, Flash and Sfx reachable from the body's animations.
  void Awake() override;

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<BodyFlash> bodyFlash;
};

}  // namespace Game
