#pragma once
// The stage-A boss's death: a long howl with glowing eyes, then the body turns into a corpse that
// dissolves, and the stage is won (6.4 s after the death blow with the defaults). On a scene
// object of the boss that stays inactive until the death.

#include "engine/core/Core.h"

class Shake;
namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageA {

class BossBody;
class BossSfx;

class BossDie : public Engine::Component {
  ENGINE_COMPONENT(BossDie)

  /// Called by the boss's Dead once this object is active: the camera closes on the boss and
  /// stays there, and the sequence starts.
  void Play();
  /// The corpse's eye dims from the living eyes' glow to 0 and shrinks away over `dur` seconds.
  void EyeFadeOut(float dur);
  /// The corpse's shadow fades out over `dur` seconds.
  void ShadowFadeOut(float dur);

  Engine::Handle<::Shake> shake;  ///< the body shaker
  Engine::Handle<BossSfx> sfx;
  Engine::Handle<BossBody> body;  ///< the living body
  Engine::Handle<Engine::SpriteRenderer> dead;  ///< the corpse, with a dissolve material
  Engine::Handle<Engine::SpriteRenderer> eye;
  Engine::Handle<Engine::SpriteRenderer> shadow;
  Engine::Handle<Engine::ParticleSystem> particle;  ///< dissolve particles
  float ahwoo = 3.4f;       ///< length of the death howl
  float redEye = 5;         ///< eye glow reached during the howl
  float fadeRed = 3;
  float fadeShadow = 3;
  float dissolveBody = 3;

 private:
  Engine::Routine Run();
  Engine::Routine EyeFade(float dur);
  Engine::Routine ShadowFade(float dur);
};

}  // namespace Game::StageA
