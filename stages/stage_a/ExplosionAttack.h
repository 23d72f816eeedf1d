#pragma once
// The base of the boss's bomb actions: places one countdown bomb.

#include "engine/audio/AudioClip.h"
#include "stages/stage_a/BossAction.h"

namespace Game::StageA {

class Bomb;

class ExplosionAttack : public BossAction {
  ENGINE_ABSTRACT_COMPONENT(ExplosionAttack)

  /// A copy of prefabBoom under the stage's effects at `position`, scale 1.5, counting down a
  /// draw between bombCountA and bombCountB seconds once it has appeared; null without a template.
  Bomb* SetBomb(Engine::Vec2 position);

  Engine::Handle<Engine::GameObject> prefabBoom;       ///< the bomb
  Engine::Handle<Engine::GameObject> prefabExplosion;  ///< the burst at the boss (NearExplosion)
  float bombCountA = 2.5f;  ///< shortest countdown, seconds
  float bombCountB = 2.5f;  ///< longest countdown, seconds
  Engine::AudioClipPtr clipExplosion;

 protected:
  /// A bomb at the hero, scattered within attackNear; nothing while the boss is chained.
  Bomb* BombNearHero(float attackNear);
};

}  // namespace Game::StageA
