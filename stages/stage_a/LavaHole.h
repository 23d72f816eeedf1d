#pragma once
// One lava pit: the floor cracks three times, the hole opens, lava rises and burns whoever stands
// in it, drains, and the pit ends; it drives the boss's pit poses ("Mode" 4, "Step" 1 to 6).

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageA {

class Boss;

class LavaHole : public Engine::Component {
  ENGINE_COMPONENT(LavaHole)

  /// Own copies of the crack and hole materials, then the pit's sequence.
  void Start() override;
  /// The burn while `box` is enabled.
  void Update() override;

  /// The boss's pit poses end; the pit disables itself (the lava action waits for that).
  void End();
  /// Does nothing.
  void Show(bool v) { (void)v; }

  Engine::Handle<Boss> boss;
  Engine::Handle<Engine::SpriteRenderer> Break1, Break2, Break3;  ///< the three crack stages
  Engine::Handle<Engine::SpriteRenderer> Hole;
  Engine::Handle<Engine::ParticleSystem> HoleStone;  ///< stones as the hole opens
  Engine::Handle<Engine::GameObject> lava;           ///< the lava surface, with an AlphaGroup
  Engine::Handle<Engine::ParticleSystem> lavaBubbles;
  float startWait = 0.5f;
  float gaspWait = 1;
  float burnWait = 0.5f;
  Engine::Handle<Engine::Collider2D> box;  ///< burn area, enabled only while the lava burns
  Engine::AudioClipPtr sfxLavaAppear, sfxLavaHold, sfxLandCrash, sfxLandBooom;

 private:
  Engine::Routine Run();
  void Pose(const char* parameter, int value);
  void SetLavaAlpha(float a);
};

}  // namespace Game::StageA
