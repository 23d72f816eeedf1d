#pragma once
// One fireball: hurts the hero on contact and can fade out.

#include "battle/RigidEvent.h"
#include "battle/TimeLag.h"
#include "engine/core/Core.h"

namespace Engine {
class Animator;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageA {

class Fireball : public Engine::Component, public ITimeLag {
  ENGINE_COMPONENT(Fireball)

  /// Scale `size`.
  void Awake() override;
  /// The hit test against the hero.
  void Update() override;

  TimeLag* GetLag() override;
  /// Slows the ball's animation and particles to `percent` for `duration` seconds.
  TimeLag* Lag(float duration, float percent) override;

  /// Turns the ball sprite from 0 to `deg` degrees over `duration` seconds.
  void Rotate(float deg, float duration);
  /// Fades the ball over `fadeout` seconds, harmless for the last 30 %; once only.
  void Fadeout(float fadeout);

  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::SpriteRenderer> ball;
  Engine::Handle<Engine::ParticleSystem> ring;  ///< the glow ring
  float size = 0.7f;
  Engine::Handle<Engine::Collider2D> box;  ///< hit area
  bool couldDamage = true;
  Event<> hit;  ///< the ball hit the hero
  Engine::Handle<TimeLag> lag;
  bool isFade = false;

 private:
  void SetSpeed(float percent);
};

}  // namespace Game::StageA
